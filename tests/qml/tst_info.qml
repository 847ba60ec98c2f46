// The rules, the privacy policy and the contact form on the real window;
// contact messages go to our server, which mails them to the operator.
import QtQuick
import QtTest
import "tst_info_helpers.js" as Steps

WindowTestCase {
    id: tc
    name: "Information"
    when: windowShown

    readonly property string operator: "contact@coinche.example.com"

    function initTestCase() {
        verify(backend.startServer(), "game server started and reached")
        verify(backend.createAccount("Lea", "lea@exemple.fr", "motdepasse1"), "account Lea")
    }

    function init() {
        verify(backend.startServer(), "game server reached")
    }

    function cleanup() {
        closeWindow()
    }

    function rulesScreen() {
        mainMenuAsGuest("Gaston")
        const screen = Steps.openFromMenu(tc, "rulesButton")
        verify(screen.scrollView !== undefined, "the rules screen")
        return screen
    }

    function lastLine(screen) {
        const flick = screen.scrollView.contentItem
        flick.contentY = Math.max(0, flick.contentHeight - flick.height)
        waitForRendering(screen)
        const line = findChild(screen, "rulesLine_" + (screen.blocks.length - 1))
        verify(line)
        const top = line.mapToItem(flick, 0, 0).y
        verify(top >= 0 && top + line.height <= flick.height + 1, "the last line in sight at the bottom")
        return line.text
    }

    // The arrows at both ends do nothing; the other way they switch mode.
    function test_rules_selector_and_last_lines() {
        const screen = rulesScreen()
        const left = findChild(screen, "leftArrow")
        const right = findChild(screen, "rightArrow")
        compare(screen.selectedMode, 0)
        compare(findChild(screen, "modeName").text, "Coinche")
        compare(left.opacity, 0.3)
        compare(right.opacity, 1)
        mouseClick(left)
        compare(screen.selectedMode, 0, "nothing left of Coinche")
        compare(lastLine(screen),
                "• Une victoire ne compte que si vous êtes présent à la fin de la partie\n• Une défaite par abandon compte immédiatement\n• Une déconnexion sans retour compte comme une défaite, même si l'équipe du bot gagne (sauf en entraînement)")
        const end = screen.blocks.findIndex(b => b.t === "La partie se termine lorsqu'une équipe atteint 1000 points ou plus.")
        verify(end > 0 && screen.blocks[end - 1].t === "FIN DE PARTIE", "1000 points closes the game's end")

        screen.scrollView.contentItem.contentY = 0
        mouseClick(right)
        compare(screen.selectedMode, 1)
        compare(findChild(screen, "modeName").text, "Belote")
        compare(left.opacity, 1)
        compare(right.opacity, 0.3)
        mouseClick(right)
        compare(screen.selectedMode, 1, "nothing right of Belote")
        compare(lastLine(screen), "La partie se termine lorsqu'une équipe atteint 500 points ou plus.")

        screen.scrollView.contentItem.contentY = 0
        mouseClick(left)
        compare(screen.selectedMode, 0)
        // A new screen opens on Coinche, whatever the menu shows.
        screen.backToMenu()
        tryCompare(window.stackView, "busy", false)
        window.selectedMode = 1
        compare(Steps.openFromMenu(tc, "rulesButton").selectedMode, 0)
        window.selectedMode = 0
    }

    // Every statement with a number that the server's suite checks.
    function test_rules_state_the_server_numbers() {
        const screen = rulesScreen()
        const coinche = screen.blocks.map(b => b.t).join("\n")
        for (const needle of ["Les contrats vont de 80 à 160 points par paliers de 10.", "(250 points)", "(500 points)",
                              "contrat 80, score 81-81 → chute", "72 points de pli + 20 = 92 > 90",
                              "multipliés par 2 (coinche) ou par 4 (surcoinche)", "1000 points ou plus",
                              "compte 250 points au lieu de 162"])
            verify(coinche.indexOf(needle) >= 0, needle)
        mouseClick(findChild(screen, "rightArrow"))
        const belote = screen.blocks.map(b => b.t).join("\n")
        for (const needle of ["passe de 82 à 92 points", "500 points ou plus", "250 points (+ 20 avec la belote)"])
            verify(belote.indexOf(needle) >= 0, needle)
    }

    function test_privacy_policy() {
        openWindow()
        const login = waitForLogin()
        mouseClick(findChild(login.loginStack.currentItem, "guestButton"))
        tryCompare(login.loginStack, "busy", false)
        const policy = login.loginStack.currentItem.privacyPolicy
        policy.open()
        tryCompare(policy, "opened", true)
        compare(policy.width, window.width)
        compare(policy.height, window.height * 0.9)
        const headings = ["1. Responsable du traitement", "2. Introduction", "3. Données collectées",
                          "4. Finalités du traitement", "5. Base légale", "6. Hébergement et sécurité",
                          "7. Partage des données", "8. Durée de conservation", "9. Droits des utilisateurs (RGPD)",
                          "10. Suppression de compte", "11. Enfants", "12. Modifications", "13. Contact"]
        for (let i = 0; i < headings.length; ++i)
            compare(findChild(findChild(policy.contentItem, "privacySection_" + (i + 1)), "sectionTitle").text, headings[i])
        compare(findChild(policy.contentItem, "privacySection_14"), null)
        mouseClick(findChild(policy.contentItem, "privacyClose"))
        tryCompare(policy, "visible", false)
        policy.open()
        tryCompare(policy, "opened", true)
        Steps.activate(tc)
        keyClick(Qt.Key_Escape)
        tryCompare(policy, "visible", false)
    }

    function contactScreen() {
        Steps.signIn(tc, "lea@exemple.fr", "motdepasse1")
        const settings = Steps.openFromMenu(tc, "settingsButton")
        Steps.click(tc, settings.flickable, findChild(settings, "contactButton"))
        tryCompare(window.stackView, "busy", false)
        const screen = currentScreen()
        verify(screen.sendButton !== undefined, "the contact screen")
        return screen
    }

    // What the screen refuses itself: nothing to send, only spaces, too long.
    function test_contact_refused_by_the_screen_data() {
        return [
            { tag: "empty", subject: "", message: "" },
            { tag: "no subject", subject: "", message: "Bonjour" },
            { tag: "spaces only", subject: "   ", message: "  \n " },
            { tag: "message of spaces", subject: "Bug", message: "    " },
            { tag: "over 5000 characters", subject: "Bug", message: "m".repeat(5001), tooLong: true }
        ]
    }

    function test_contact_refused_by_the_screen(data) {
        const screen = contactScreen()
        screen.subjectField.text = data.subject
        screen.messageBox.text = data.message
        compare(screen.sendButton.enabled, false)
        compare(findChild(screen, "tooLongNote").visible, data.tooLong === true)
        const before = backend.sent("sendContactMessage").length
        mouseClick(screen.sendButton)
        compare(backend.sent("sendContactMessage").length, before)
        screen.messageBox.text = "Bonjour"
        screen.subjectField.text = "Bug"
        compare(screen.sendButton.enabled, true)
    }

    // The link goes down under the form: it says so and does not send (no
    // "Envoi en cours..." waiting for an answer that cannot come), and it
    // sends again once the client has reopened the link by itself.
    function test_contact_with_the_link_down() {
        const screen = contactScreen()
        screen.subjectField.text = "Bug"
        screen.messageBox.text = "Le lien est tombé"
        compare(screen.sendButton.enabled, true)
        const note = findChild(screen, "offlineNote")
        compare(note.visible, false)
        const before = backend.sent("sendContactMessage").length
        backend.cutServerLink()
        tryCompare(networkManager, "linkAlive", false, 3000)
        compare(networkManager.connected, true, "the client is reopening the link")
        compare(screen.sendButton.enabled, false)
        compare(note.visible, true)
        screen.send()
        compare(screen.isSending, false, "nothing waits")
        compare(backend.sent("sendContactMessage").length, before)

        tryCompare(networkManager, "linkAlive", true, 10000)
        compare(note.visible, false)
        compare(screen.sendButton.enabled, true)
        mouseClick(screen.sendButton)
        // The server answers (after the flood case, with its hourly limit).
        tryVerify(() => screen.successPopup.opened || screen.failurePopup.opened, 5000, "an answer")
        compare(backend.sent("sendContactMessage").length, before + 1)
        compare(screen.isSending, false)
        if (screen.failurePopup.opened)
            verify(screen.failurePopup.error !== "Connexion au serveur perdue. Veuillez réessayer.",
                   "the server's answer, not a lost link")
    }

    // Sent trimmed; the server mails it to the operator under the account's
    // pseudonym; "OK" empties the form. Then the flood: refused after five
    // an hour, the fields kept.
    function test_contact_sent_to_the_operator_then_flood_refused() {
        const screen = contactScreen()
        const mailsBefore = mailbox.mailsTo(operator).length
        screen.subjectField.text = "  Bug  "
        screen.messageBox.text = "  La carte <b>Valet</b> s'affiche à l'envers\n& le son coupe  "
        mouseClick(screen.sendButton)
        compare(screen.isSending, true)
        compare(findChild(screen, "sendLabel").text, "Envoi en cours...")
        const popup = screen.successPopup
        tryCompare(popup, "opened", true, 5000)
        compare(screen.isSending, false)
        const sent = backend.sent("sendContactMessage").pop()
        compare(sent.subject, "Bug")
        compare(sent.message, "La carte <b>Valet</b> s'affiche à l'envers\n& le son coupe")
        compare(sent.senderName, "Lea")
        compare(sent.senderEmail, "lea@exemple.fr")

        tryVerify(() => mailbox.mailsTo(operator).length === mailsBefore + 1, 5000, "mailed to the operator")
        const mail = mailbox.mailsTo(operator)[mailsBefore]
        verify(mail.body.indexOf("Pseudo : Lea (compte)") >= 0, mail.body)
        verify(mail.body.indexOf("Sujet : Bug") >= 0, mail.body)
        verify(mail.body.indexOf("La carte <b>Valet</b> s'affiche à l'envers\n& le son coupe") >= 0, mail.body)
        compare(mail.replyTo, "lea@exemple.fr")

        mouseClick(findChild(popup.contentItem, "answerOk"))
        tryCompare(popup, "visible", false)
        compare(screen.subjectField.text, "")
        compare(screen.messageBox.text, "")

        // Four more fit in the hour; the sixth is refused with the server's
        // text, and the form keeps it.
        for (let i = 2; i <= 6; ++i) {
            screen.subjectField.text = "Essai " + i
            screen.messageBox.text = "Message " + i
            tryCompare(screen.sendButton, "enabled", true)
            mouseClick(screen.sendButton)
            if (i < 6) {
                tryCompare(popup, "opened", true, 5000)
                popup.close()
                tryCompare(popup, "visible", false)
                // Closed without "OK": the text stays.
                compare(screen.subjectField.text, "Essai " + i)
            }
        }
        const failure = screen.failurePopup
        tryCompare(failure, "opened", true, 5000)
        compare(failure.error, "Trop de messages envoyés. Réessayez plus tard.")
        compare(findChild(failure.contentItem, "answerText").text, "Trop de messages envoyés. Réessayez plus tard.")
        mouseClick(findChild(failure.contentItem, "answerOk"))
        tryCompare(failure, "visible", false)
        compare(screen.subjectField.text, "Essai 6")
        compare(screen.messageBox.text, "Message 6")
        compare(mailbox.mailsTo(operator).length, mailsBefore + 5)
    }
}
