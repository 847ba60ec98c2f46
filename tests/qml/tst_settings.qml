// The settings screen on the real window against our server: pseudonym and
// e-mail changes with the server's answers, the anonymous profile as
// another player sees it, account deletion, and the switches stored at once.
import QtQuick
import QtTest
import Qt.labs.settings
import "qrc:/qml" as App
import "tst_info_helpers.js" as Steps

WindowTestCase {
    id: tc
    name: "Settings"
    when: windowShown

    // Reads the preference store as the application writes it.
    Settings {
        id: audioStore
        category: "Audio"
    }

    Settings {
        id: displayStore
        category: "Display"
    }

    SignalSpy {
        id: otherLobby
        signalName: "lobbyCreated"
    }

    SignalSpy {
        id: otherGame
        signalName: "gameFound"
    }

    function initTestCase() {
        verify(backend.startServer(), "game server started and reached")
        verify(backend.createAccount("Lea", "lea@exemple.fr", "motdepasse1"), "account Lea")
        verify(secondPlayer.createAccount("Marc", "marc@exemple.fr", "motdepasse2"), "account Marc")
    }

    function init() {
        verify(backend.startServer(), "game server reached")
    }

    function cleanup() {
        otherLobby.target = null
        otherGame.target = null
        secondPlayer.quit()
        closeWindow()
    }

    function settingsScreen(email, password) {
        Steps.signIn(tc, email || "lea@exemple.fr", password || "motdepasse1")
        const screen = Steps.openFromMenu(tc, "settingsButton")
        verify(screen.pseudoField !== undefined, "the settings screen")
        return screen
    }

    function click(screen, name) {
        Steps.click(tc, screen.flickable, findChild(screen, name))
    }

    function typeInto(field, keys) {
        Steps.activate(tc)
        field.input.forceActiveFocus()
        for (const k of keys)
            keyClick(k === " " ? Qt.Key_Space : k)
    }

    // Refusals, the server's and the screen's own, and an accepted change
    // (last, so that the account keeps its name for the other rows).
    function test_pseudo_change_data() {
        return [
            { tag: "taken", wanted: "Marc", error: "Ce pseudo est déjà utilisé", sent: true },
            { tag: "reserved Anonyme", wanted: "Anonyme", error: "Ce pseudo est réservé", sent: true },
            { tag: "reserved bot name", wanted: "BotJules", error: "Ce pseudo est réservé", sent: true },
            // The field holds 12 at most: a longer name reaches the server
            // only past the screen, and its refusal is shown all the same.
            { tag: "too long", wanted: "Abcdefghijklm", error: "Le pseudo ne doit pas dépasser 12 caractères",
              sent: true, pastTheField: true },
            { tag: "unchanged", wanted: "Lea", error: "Le nouveau pseudo est identique à l'actuel", sent: false },
            { tag: "empty", wanted: "", error: "Le pseudo ne peut pas être vide", sent: false },
            { tag: "accepted", wanted: "Leane", success: "Pseudo modifié avec succès", sent: true }
        ]
    }

    function test_pseudo_change(data) {
        const screen = settingsScreen()
        compare(screen.playerName, "Lea")
        compare(screen.pseudoField.text, "Lea")
        const before = backend.sent("changePseudo").length
        if (data.pastTheField) {
            networkManager.changePseudo("Lea", data.wanted)
        } else {
            screen.pseudoField.text = data.wanted
            click(screen, "pseudoButton")
        }
        const error = findChild(screen, "pseudoError")
        const success = findChild(screen, "pseudoSuccess")
        if (data.error) {
            tryCompare(error, "text", data.error, 5000)
            compare(error.visible, true)
            compare(success.visible, false)
        } else {
            tryCompare(success, "text", data.success, 5000)
            compare(error.visible, false)
            compare(screen.playerName, data.wanted)
            compare(networkManager.playerPseudo, data.wanted)
            compare(findChild(screen, "signedInAs").text, "   Connecté en tant que : " + data.wanted)
            // Back to the name the other cases expect.
            screen.pseudoField.text = "Lea"
            click(screen, "pseudoButton")
            tryCompare(screen, "playerName", "Lea", 5000)
        }
        compare(backend.sent("changePseudo").length > before, data.sent)
        if (data.sent) {
            compare(backend.sent("changePseudo")[before].currentPseudo, "Lea")
            compare(backend.sent("changePseudo")[before].newPseudo, data.wanted)
        }
    }

    // Spaces are taken out as typed; never more than the server's 12.
    function test_pseudo_field_takes_no_space_and_12_at_most() {
        const screen = settingsScreen()
        screen.pseudoField.text = ""
        typeInto(screen.pseudoField, "a b cdefghijklmnop")
        compare(screen.pseudoField.text, "abcdefghijkl")
    }

    function test_email_refused_by_the_screen_data() {
        return [
            { tag: "empty", input: "", error: "L'email ne peut pas être vide" },
            { tag: "no at sign", input: "lea.exemple.fr", error: "Adresse email invalide" },
            { tag: "no dot", input: "lea@exemple", error: "Adresse email invalide" },
            { tag: "empty local part", input: "@exemple.fr", error: "Adresse email invalide" },
            { tag: "two at signs", input: "le@a@exemple.fr", error: "Adresse email invalide" },
            { tag: "no dot after the at sign", input: "le.a@exemplefr", error: "Adresse email invalide" },
            { tag: "one-letter last label", input: "lea@exemple.f", error: "Adresse email invalide" },
            // Addresses the server refuses: the screen refuses them too (the
            // field itself takes spaces out).
            { tag: "an underscore in the domain", input: "lea@exem_ple.fr", error: "Adresse email invalide" },
            { tag: "angle brackets", input: "<lea>@exemple.fr", error: "Adresse email invalide" },
            { tag: "an empty domain label", input: "lea@exemple..fr", error: "Adresse email invalide" },
            { tag: "unchanged", input: "lea@exemple.fr", error: "Le nouvel email est identique à l'actuel" }
        ]
    }

    function test_email_refused_by_the_screen(data) {
        const screen = settingsScreen()
        const before = backend.sent("requestEmailChangeCode").length
        screen.emailField.text = data.input
        click(screen, "emailButton")
        compare(findChild(screen, "emailError").text, data.error)
        compare(backend.sent("requestEmailChangeCode").length, before)
        compare(screen.showEmailVerificationStep, false)
    }

    // The code mailed to the new address: a short code and a wrong one are
    // refused, the right one changes the address.
    function test_email_change_with_the_mailed_code() {
        const screen = settingsScreen()
        screen.emailField.text = "lea.nouvelle@exemple.fr"
        click(screen, "emailButton")
        tryCompare(screen, "showEmailVerificationStep", true, 5000)
        compare(screen.pendingEmailToVerify, "lea.nouvelle@exemple.fr")
        compare(screen.emailResendCooldown > 55, true)
        const overlay = screen.emailOverlay
        compare(findChild(overlay, "resendLink").text, "Renvoyer le code (" + screen.emailResendCooldown + "s)")
        const code = backend.lastCode("lea.nouvelle@exemple.fr")
        compare(code.length, 6)

        overlay.code = "123"
        mouseClick(findChild(overlay, "validateButton"))
        compare(overlay.error, "Veuillez entrer le code à 6 chiffres")

        const wrong = String((Number(code) + 1) % 1000000).padStart(6, "0")
        overlay.code = wrong
        mouseClick(findChild(overlay, "validateButton"))
        tryVerify(() => overlay.error !== "", 5000, "the server's refusal shown")
        compare(screen.showEmailVerificationStep, true)
        compare(networkManager.playerEmail, "lea@exemple.fr")
        const refusal = overlay.error

        overlay.code = code
        mouseClick(findChild(overlay, "validateButton"))
        tryCompare(screen, "showEmailVerificationStep", false, 5000)
        compare(findChild(screen, "emailSuccess").text, "Email modifié avec succès")
        compare(screen.playerEmail, "lea.nouvelle@exemple.fr")
        compare(screen.emailField.text, "lea.nouvelle@exemple.fr")
        compare(networkManager.playerEmail, "lea.nouvelle@exemple.fr")
        const sent = backend.sent("verifyCodeAndChangeEmail")
        compare(sent[sent.length - 2].code, wrong)
        verify(refusal.length > 0)
        // Back to the address the other cases use.
        screen.emailField.text = "lea@exemple.fr"
        click(screen, "emailButton")
        tryCompare(screen, "showEmailVerificationStep", true, 5000)
        overlay.code = backend.lastCode("lea@exemple.fr")
        mouseClick(findChild(overlay, "validateButton"))
        tryCompare(networkManager, "playerEmail", "lea@exemple.fr", 5000)
    }

    function test_email_resend_link_counts_down() {
        const screen = settingsScreen()
        screen.emailField.text = "lea.compte@exemple.fr"
        click(screen, "emailButton")
        tryCompare(screen, "showEmailVerificationStep", true, 5000)
        const link = findChild(screen.emailOverlay, "resendLink")
        const shown = screen.emailResendCooldown
        tryCompare(screen, "emailResendCooldown", shown - 1, 2500)
        compare(link.text, "Renvoyer le code (" + (shown - 1) + "s)")
        // A click during the countdown sends nothing.
        const requests = backend.sent("requestEmailChangeCode").length
        mouseClick(link)
        compare(backend.sent("requestEmailChangeCode").length, requests)
        screen.emailResendCooldown = 0
        compare(link.text, "Renvoyer le code")
        mouseClick(link)
        compare(backend.sent("requestEmailChangeCode").length, requests + 1)
        mouseClick(findChild(screen.emailOverlay, "editEmailLink"))
        compare(screen.showEmailVerificationStep, false)
    }

    // Anonymous: the switch follows the server, and another player at a
    // table with Lea (his private lobby of two, completed with bots by the
    // queue) sees "Anonyme" in her place.
    function test_anonymous_profile_seen_by_another_player() {
        const screen = settingsScreen()
        const sw = findChild(screen, "anonymousSwitch")
        compare(sw.checked, false)
        Steps.reveal(tc, screen.flickable, sw)
        mouseClick(sw.switchArea)
        tryCompare(networkManager, "isAnonymous", true, 5000)
        compare(sw.checked, true)
        compare(backend.sent("setAnonymous").pop().anonymous, true)

        verify(secondPlayer.enterAsGuest("Paul"), "another player entered")
        const other = secondPlayer.network
        otherLobby.target = other
        otherLobby.clear()
        other.createPrivateLobby()
        tryCompare(otherLobby, "count", 1, 5000)
        // Registered for play as the menu's private game button does.
        networkManager.registerPlayer("Lea", networkManager.playerAvatar)
        networkManager.joinPrivateLobby(otherLobby.signalArguments[0][0])
        tryVerify(() => other.lobbyPlayers.length === 2, 5000, "Lea in the other player's lobby")
        networkManager.toggleLobbyReady(true)
        tryVerify(() => other.lobbyPlayers.some(p => !p.isHost && p.ready), 5000, "Lea ready")
        otherGame.target = other
        otherGame.clear()
        other.startLobbyGame()
        tryCompare(otherGame, "count", 1, 20000, "the table formed")
        const names = other.opponents.map(o => o.name)
        compare(names.length, 3, JSON.stringify(names))
        verify(names.indexOf("Anonyme") >= 0, JSON.stringify(names))
        verify(names.indexOf("Lea") < 0, JSON.stringify(names))

        // Lea leaves the table as a player does, then shows her name again.
        const view = () => currentScreen() && currentScreen().gameView ? currentScreen().gameView : null
        tryVerify(() => view() !== null, 20000, "Lea's table")
        tryCompare(window.stackView, "busy", false)
        const table = view()
        mouseClick(findChild(table, "leaveButton"))
        const exit = findChild(table, "exitPopup")
        tryCompare(exit, "visible", true)
        mouseClick(findChild(exit, "confirmExitButton"))
        waitForMainMenu()
        networkManager.setAnonymous(false)
        tryCompare(networkManager, "isAnonymous", false, 5000)
    }

    // Deletion asks first; afterwards the window is back at the welcome
    // screen and the old address no longer signs in.
    function test_account_deletion() {
        verify(secondPlayer.createAccount("Zed", "zed@exemple.fr", "motdepasse3"), "account Zed")
        const screen = settingsScreen("zed@exemple.fr", "motdepasse3")
        click(screen, "deleteAccountButton")
        const popup = screen.deletePopup
        tryCompare(popup, "opened", true)
        mouseClick(findChild(popup.contentItem, "cancelDelete"))
        tryCompare(popup, "visible", false)
        compare(backend.sent("deleteAccount").filter(m => m.pseudo === "Zed").length, 0)

        click(screen, "deleteAccountButton")
        tryCompare(popup, "opened", true)
        mouseClick(findChild(popup.contentItem, "confirmDelete"))
        const login = waitForLogin()
        compare(login.loginStack.currentItem.objectName, "welcomeScreen")
        compare(window.accountType, "")
        compare(networkManager.playerPseudo, "")
        compare(networkManager.hasStoredCredentials, false)
        compare(secondPlayer.signIn("zed@exemple.fr", "motdepasse3"), "Email ou mot de passe incorrect")
    }

    // The credits list what the credits file lists, libraries first.
    function test_credits() {
        mainMenuAsGuest("Gaston")
        const screen = Steps.openFromMenu(tc, "settingsButton")
        Steps.click(tc, screen.flickable, findChild(screen, "creditsButton"))
        const popup = screen.creditsPopup
        tryCompare(popup, "opened", true)
        const names = popup.entries.map(e => e.name)
        compare(names.slice(0, 2), ["Qt 6", "OpenSSL 3"])
        for (const family of ["Cartes", "Avatars", "Bruitages", "Icônes", "Police"])
            verify(names.indexOf(family) > 1, family)
        compare(names[names.length - 1], "Police")
        const qt = findChild(popup.contentItem, "credit_Qt 6")
        compare(findChild(qt, "licenceLine").text, "Licence : GNU Lesser General Public License v3 (LGPL v3)")
        mouseClick(findChild(popup.contentItem, "creditsClose"))
        tryCompare(popup, "visible", false)
    }

    function test_guest_sees_no_account_panel() {
        mainMenuAsGuest("Gaston")
        const screen = Steps.openFromMenu(tc, "settingsButton")
        compare(findChild(screen, "accountPanel").visible, false)
        compare(findChild(screen, "audioPanel").visible, true)
    }

    // Each switch is stored the moment it flips and comes back in a new
    // screen; opening and closing the screen stores nothing.
    function test_switches_persist() {
        audioStore.setValue("storedMusicEnabled", "untouched")
        displayStore.setValue("storedAntiClockwisePlay", "untouched")
        const first = settingsScreen()
        first.backToMenu()
        tryCompare(window.stackView, "busy", false)
        compare(audioStore.value("storedMusicEnabled"), "untouched", "nothing stored by looking")
        compare(displayStore.value("storedAntiClockwisePlay"), "untouched", "nothing stored by looking")

        let screen = Steps.openFromMenu(tc, "settingsButton")
        const choice = (name, part) => findChild(findChild(screen, name), "choice_" + part)
        mouseClick(findChild(screen, "musicSwitch").switchArea)
        compare(App.AudioSettings.musicEnabled, false)
        mouseClick(findChild(screen, "effectsSwitch").switchArea)
        compare(App.AudioSettings.effectsEnabled, false)
        Steps.click(tc, screen.flickable, choice("cardOrderChoice", 0))
        compare(App.DisplaySettings.strongCardsLeft, true)
        Steps.click(tc, screen.flickable, choice("directionChoice", 0))
        compare(App.DisplaySettings.antiClockwisePlay, false)
        compare(audioStore.value("storedMusicEnabled"), false)
        compare(audioStore.value("storedEffectsEnabled"), false)
        compare(displayStore.value("storedStrongCardsLeft"), true)
        compare(displayStore.value("storedAntiClockwisePlay"), false)

        screen.backToMenu()
        tryCompare(window.stackView, "busy", false)
        screen = Steps.openFromMenu(tc, "settingsButton")
        compare(screen.musicEnabled, false)
        compare(screen.effectsEnabled, false)
        compare(findChild(screen, "musicSwitch").checked, false)
        compare(findChild(screen, "effectsSwitch").checked, false)
        compare(choice("cardOrderChoice", 0).selected, true)
        compare(choice("directionChoice", 0).selected, true)

        // And back on.
        Steps.click(tc, screen.flickable, findChild(screen, "musicSwitch").switchArea)
        Steps.click(tc, screen.flickable, findChild(screen, "effectsSwitch").switchArea)
        Steps.click(tc, screen.flickable, choice("cardOrderChoice", 1))
        Steps.click(tc, screen.flickable, choice("directionChoice", 1))
        compare(App.AudioSettings.musicEnabled, true)
        compare(App.AudioSettings.effectsEnabled, true)
        compare(App.DisplaySettings.strongCardsLeft, false)
        compare(App.DisplaySettings.antiClockwisePlay, true)
        compare(audioStore.value("storedMusicEnabled"), true)
        compare(displayStore.value("storedAntiClockwisePlay"), true)
    }
}
