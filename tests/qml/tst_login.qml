// Sign-in screens against the real NetworkManager and our game server, with
// its accounts in a database of this run and its mails read from its outbox.
// A scripted peer stands in for the server only for answers the server
// cannot be made to give on demand.
import QtQuick
import QtTest
import "qrc:/qml"

Item {
    id: root
    width: 1024
    height: 576

    Component {
        id: loginComponent
        LoginViewHost {}
    }

    AnimationClock {
        id: clock
    }

    SignalSpy {
        id: loginSpy
        target: networkManager
        signalName: "loginSuccess"
    }

    TestCase {
        id: tc
        name: "Login"
        when: windowShown

        property var view: null

        readonly property string forgottenText: "Votre demande a bien été prise en compte. Si cette adresse email correspond à un compte, vous recevrez un email permettant de créer un nouveau mot de passe."

        // Accounts made on the server before the cases: one to sign in with,
        // one for the temporary password.
        function initTestCase() {
            verify(backend.startServer(), "game server started and reached")
            verify(backend.createAccount("Zoe", "zoe@exemple.fr", "motdepasse1"), "account Zoe")
            verify(backend.createAccount("Tom", "tom@exemple.fr", "motdepasse2"), "account Tom")
        }

        // Every case runs on the server unless it moves to the peer first.
        function init() {
            verify(backend.startServer(), "game server reached")
            view = createTemporaryObject(loginComponent, root, { width: root.width, height: root.height })
            verify(view)
            tryCompare(view.loginStack, "busy", false)
        }

        function usePeer() {
            verify(backend.startPeer(), "scripted peer reached")
        }

        function screen() {
            return view.loginStack.currentItem
        }

        function open(buttonName) {
            const button = findChild(screen(), buttonName)
            verify(button, buttonName)
            tryCompare(button, "enabled", true)
            mouseClick(button)
            tryCompare(view.loginStack, "busy", false)
        }

        function typeInto(field, keys) {
            field.field.input.forceActiveFocus()
            for (const k of keys) {
                if (k === " ")
                    keyClick(Qt.Key_Space)
                else
                    keyClick(k)
            }
        }

        // Clicked where a player clicks it: the longer forms run below the
        // fold, so the screen is scrolled to it first, as a player would.
        function click(item) {
            verify(item)
            reveal(item)
            mouseClick(item)
        }

        function reveal(item) {
            const flick = screen() ? screen().flickable : undefined
            if (!flick)
                return
            let inForm = false
            for (let p = item.parent; p && !inForm; p = p.parent)
                inForm = p === flick.contentItem
            if (!inForm)
                return
            // A panel just shown is laid out (and the form's height known)
            // by the next frame.
            waitForRendering(flick)
            const top = item.mapToItem(flick.contentItem, 0, 0).y
            if (top >= flick.contentY && top + item.height <= flick.contentY + flick.height)
                return
            const furthest = Math.max(0, flick.contentHeight - flick.height)
            flick.contentY = Math.max(0, Math.min(top + item.height - flick.height / 2, furthest))
            waitForRendering(flick)
            const shownTop = item.mapToItem(flick, 0, 0).y
            verify(shownTop >= 0 && shownTop + item.height <= flick.height, "scrolled into sight")
        }

        function lastSent(type) {
            const all = backend.sent(type)
            return all[all.length - 1]
        }

        // --- Input rules ---------------------------------------------------

        function test_input_rules_data() {
            return [
                { tag: "registration pseudonym drops spaces", screen: "registerButton", field: "pseudoField",
                  keys: "a b", expected: "ab", error: "" },
                { tag: "registration pseudonym stops at 12", screen: "registerButton", field: "pseudoField",
                  keys: "abcdefghijklm", expected: "abcdefghijkl", error: "" },
                { tag: "registration e-mail drops spaces", screen: "registerButton", field: "emailField",
                  keys: "a b@c.fr", expected: "ab@c.fr", error: "" },
                { tag: "registration password drops a space and says why", screen: "registerButton",
                  field: "passwordField", keys: "se cret", expected: "secret",
                  error: "Les espaces ne sont pas autorisés dans le mot de passe" },
                { tag: "guest name keeps spaces", screen: "guestButton", field: "nameField",
                  keys: "a b", expected: "a b", error: "", clear: true },
                { tag: "guest name stops at 12", screen: "guestButton", field: "nameField",
                  keys: "abcdefghijklm", expected: "abcdefghijkl", error: "", clear: true },
                { tag: "sign-in e-mail keeps spaces", screen: "signInButton", field: "emailField",
                  keys: "a b", expected: "a b", error: "" }
            ]
        }

        function test_input_rules(data) {
            open(data.screen)
            const field = findChild(screen(), data.field)
            verify(field, data.field)
            if (data.clear)
                field.text = ""
            typeInto(field, data.keys)
            compare(field.text, data.expected)
            if (data.error !== "")
                compare(screen().formError, data.error)
        }

        function test_code_field_data() {
            return [
                { tag: "digits only", keys: "12a3-4", expected: "1234" },
                { tag: "six at most", keys: "1234567", expected: "123456" }
            ]
        }

        function test_code_field(data) {
            open("registerButton")
            screen().showVerificationStep = true
            const field = findChild(screen(), "codeField")
            typeInto(field, data.keys)
            compare(field.text, data.expected)
        }

        // --- Registration ------------------------------------------------------

        function fillRegistration(s, pseudo, email, password) {
            s.pseudoField.text = pseudo || "Zelie"
            s.emailField.text = email || "Zelie@Exemple.fr"
            s.passwordField.text = password || "motdepasse3"
        }

        function test_registration_checks_data() {
            return [
                { tag: "empty pseudonym", pseudo: "", consent: true, error: "Tous les champs sont obligatoires" },
                { tag: "no consent", pseudo: "Zoe", consent: false,
                  error: "Vous devez accepter la Politique de confidentialité" }
            ]
        }

        function test_registration_checks(data) {
            open("registerButton")
            const s = screen()
            fillRegistration(s)
            s.pseudoField.text = data.pseudo
            s.consentGiven = data.consent
            const before = backend.sent("requestVerificationCode").length
            click(findChild(s, "createButton"))
            compare(s.formError, data.error)
            compare(backend.sent("requestVerificationCode").length, before, "nothing sent")
        }

        // The whole way on the server: the code is the one it mailed.
        function test_registration_with_code() {
            open("registerButton")
            const s = screen()
            fillRegistration(s)
            click(findChild(s, "consentBox"))
            compare(s.consentGiven, true)
            const before = backend.sent("requestVerificationCode").length
            click(findChild(s, "createButton"))
            tryVerify(() => backend.sent("requestVerificationCode").length === before + 1)
            const request = backend.sent("requestVerificationCode")[before]
            compare(request.pseudo, "Zelie")
            compare(request.email, "Zelie@Exemple.fr")
            compare(request.avatar, "avataaars1.svg")

            tryCompare(s, "showVerificationStep", true, 5000)
            compare(s.verificationEmail, "zelie@exemple.fr", "the address as the server confirmed it")
            compare(findChild(s, "backButton").visible, false)
            compare(s.resendCooldown, 60)
            const resend = findChild(s, "resendLink")
            compare(resend.text, "Renvoyer le code (60s)")
            tryCompare(s, "resendCooldown", 59, 2000)
            compare(resend.text, "Renvoyer le code (59s)")
            const code = backend.lastCode("zelie@exemple.fr")
            verify(/^\d{6}$/.test(code), "a six-digit code in the outbox")

            // A click during the cooldown sends nothing.
            const requests = backend.sent("requestVerificationCode").length
            click(resend)
            compare(backend.sent("requestVerificationCode").length, requests)

            // Five digits: refused on the client.
            const codeField = findChild(s, "codeField")
            codeField.text = code.slice(0, 5)
            const verifications = backend.sent("verifyCodeAndRegister").length
            click(findChild(s, "validateButton"))
            compare(s.verificationError, "Veuillez entrer le code à 6 chiffres")
            compare(backend.sent("verifyCodeAndRegister").length, verifications)

            // A wrong code, as the server words it.
            codeField.text = code === "000000" ? "111111" : "000000"
            click(findChild(s, "validateButton"))
            tryCompare(s, "verificationError", "Code incorrect (4 essai(s) restant(s))", 5000)
            compare(backend.sent("verifyCodeAndRegister").length, verifications + 1)
            compare(s.showVerificationStep, true)

            // At zero the link is live again and asks for the confirmed
            // address; the server keeps its own minute between two codes,
            // and its refusal shows in the panel without restarting the count.
            const mails = backend.mailCount()
            s.resendCooldown = 0
            compare(resend.text, "Renvoyer le code")
            click(resend)
            tryVerify(() => backend.sent("requestVerificationCode").length === requests + 1)
            const again = backend.sent("requestVerificationCode")[requests]
            compare(again.email, "zelie@exemple.fr")
            compare(again.pseudo, "Zelie")
            tryCompare(s, "verificationError", "Veuillez patienter avant de demander un nouveau code", 5000)
            compare(s.showVerificationStep, true)
            compare(s.resendCooldown, 0)
            compare(backend.mailCount(), mails, "no second mail")

            // The mailed code.
            codeField.text = code
            click(findChild(s, "validateButton"))
            tryVerify(() => view.successes.length === 1, 5000, "account created")
            const sentCode = lastSent("verifyCodeAndRegister")
            compare(sentCode.email, "zelie@exemple.fr")
            compare(sentCode.code, code)
            compare(view.successes[0].name, "Zelie")
            compare(view.successes[0].type, "account")
            compare(s.pendingEmail, "", "pending credentials used and cleared")
            compare(networkManager.playerPseudo, "Zelie")
            tryCompare(networkManager, "hasStoredCredentials", true)
            compare(networkManager.storedEmail, "Zelie@Exemple.fr")
        }

        // The server confirms a second code only a minute after the first:
        // the restarted count after a confirmed resend is played by the peer.
        function test_registration_resend_confirmed() {
            usePeer()
            open("registerButton")
            const s = screen()
            fillRegistration(s)
            s.consentGiven = true
            const before = backend.sent("requestVerificationCode").length
            click(findChild(s, "createButton"))
            tryVerify(() => backend.sent("requestVerificationCode").length === before + 1)
            verify(backend.reply({ type: "requestVerificationCodeSuccess", email: "zelie@exemple.fr" }))
            tryCompare(s, "resendCooldown", 59, 2000)
            s.resendCooldown = 0
            const resend = findChild(s, "resendLink")
            click(resend)
            tryVerify(() => backend.sent("requestVerificationCode").length === before + 2)
            compare(backend.sent("requestVerificationCode")[before + 1].email, "zelie@exemple.fr")
            compare(s.resendCooldown, 0, "not before the server confirms")
            verify(backend.reply({ type: "requestVerificationCodeSuccess", email: "zelie@exemple.fr" }))
            compare(s.resendCooldown, 60)
            compare(resend.text, "Renvoyer le code (60s)")
        }

        function test_registration_edit_information() {
            open("registerButton")
            const s = screen()
            fillRegistration(s, "Edith", "edith@exemple.fr")
            s.consentGiven = true
            click(findChild(s, "createButton"))
            tryCompare(s, "showVerificationStep", true, 5000)
            findChild(s, "codeField").text = "12"
            s.verificationError = "x"
            click(findChild(s, "editLink"))
            compare(s.showVerificationStep, false)
            compare(s.pseudoField.text, "Edith", "form keeps its contents")
            compare(s.emailField.text, "edith@exemple.fr")
            compare(findChild(s, "codeField").text, "")
            compare(s.verificationError, "")
            compare(findChild(s, "backButton").visible, true)

            // Sent again within the minute: the server will not mail a new
            // code, and the way back to the one mailed stays at hand.
            const backToCode = findChild(s, "backToCodeLink")
            compare(backToCode.visible, true, "a code was mailed")
            click(findChild(s, "createButton"))
            tryCompare(s, "formError", "Veuillez patienter avant de demander un nouveau code", 5000)
            compare(s.showVerificationStep, false)
            click(backToCode)
            compare(s.showVerificationStep, true, "back to the code panel")
            compare(s.formError, "")
            const code = backend.lastCode("edith@exemple.fr")
            verify(/^\d{6}$/.test(code), "the code mailed first")
            findChild(s, "codeField").text = code
            click(findChild(s, "validateButton"))
            tryVerify(() => view.successes.length === 1, 5000, "account created with the first code")
            compare(view.successes[0].name, "Edith")
        }

        function test_registration_refused_data() {
            return [
                { tag: "pseudonym taken", pseudo: "Zoe", email: "autre@exemple.fr",
                  error: "Ce pseudo est déjà utilisé" },
                { tag: "reserved pseudonym", pseudo: "Bot7", email: "bot@exemple.fr",
                  error: "Ce pseudo est réservé" },
                { tag: "malformed address", pseudo: "Yann", email: "yann-exemple.fr",
                  error: "Adresse email invalide" },
                { tag: "short password", pseudo: "Yann", email: "yann@exemple.fr", password: "court12",
                  error: "Le mot de passe doit contenir au moins 8 caractères" }
            ]
        }

        function test_registration_refused(data) {
            open("registerButton")
            const s = screen()
            fillRegistration(s, data.pseudo, data.email, data.password)
            s.consentGiven = true
            const mails = backend.mailCount()
            click(findChild(s, "createButton"))
            tryCompare(s, "formError", data.error, 5000)
            compare(s.showVerificationStep, false)
            compare(backend.mailCount(), mails)
        }

        // --- Sign-in -------------------------------------------------------------

        function test_sign_in_empty() {
            open("signInButton")
            const before = backend.sent("loginAccount").length
            click(findChild(screen(), "signInButton"))
            compare(screen().error, "Tous les champs sont obligatoires")
            compare(backend.sent("loginAccount").length, before)
        }

        function test_sign_in_wrong_password_then_right() {
            open("signInButton")
            const s = screen()
            s.emailField.text = "zoe@exemple.fr"
            s.passwordField.text = "mauvais1"
            const before = backend.sent("loginAccount").length
            click(findChild(s, "signInButton"))
            tryCompare(s, "error", "Email ou mot de passe incorrect", 5000)
            compare(backend.sent("loginAccount").length, before + 1)
            compare(backend.sent("loginAccount")[before].email, "zoe@exemple.fr")
            compare(backend.sent("loginAccount")[before].password, "mauvais1")
            compare(s.pendingEmail, "")
            compare(view.successes.length, 0)

            s.passwordField.text = "motdepasse1"
            click(findChild(s, "signInButton"))
            tryVerify(() => view.successes.length === 1, 5000, "signed in")
            compare(view.successes[0].name, "Zoe")
            compare(view.successes[0].type, "account")
            compare(networkManager.playerPseudo, "Zoe")
            tryCompare(networkManager, "hasStoredCredentials", true)
            compare(networkManager.storedEmail, "zoe@exemple.fr")
        }

        // Forgotten password, the mailed temporary password, the forced
        // change, and the new password stored and accepted by the server.
        function test_temporary_password_flow() {
            open("signInButton")
            findChild(screen(), "forgotButton").clicked()
            tryCompare(view.loginStack, "busy", false)
            const forgot = screen()
            forgot.emailField.text = "tom@exemple.fr"
            click(findChild(forgot, "sendButton"))
            tryCompare(forgot, "message", forgottenText, 5000)
            const temporary = backend.lastTemporaryPassword("tom@exemple.fr")
            verify(temporary.length >= 8, "a temporary password in the outbox")
            click(findChild(forgot, "backButton"))
            tryCompare(view.loginStack, "busy", false)

            const s = screen()
            compare(s.objectName, "signInScreen")
            s.emailField.text = "tom@exemple.fr"
            s.passwordField.text = temporary
            click(findChild(s, "signInButton"))
            tryVerify(() => screen().objectName === "changePasswordScreen", 5000, "forced change")
            tryCompare(view.loginStack, "busy", false)
            const change = screen()
            compare(view.pendingChangeEmail, "tom@exemple.fr")
            compare(view.pendingChangePlayerName, "Tom")
            compare(view.successes.length, 0)
            compare(findChild(change, "backButton").visible, false)

            const cases = [
                { a: "", b: "", error: "Veuillez remplir tous les champs" },
                { a: "abcdefgh", b: "abcdefgx", error: "Les mots de passe ne correspondent pas" },
                { a: "abcdefg", b: "abcdefg", error: "Le mot de passe doit contenir au moins 8 caractères" }
            ]
            const changes = backend.sent("changePassword").length
            for (const c of cases) {
                change.newPasswordField.text = c.a
                change.confirmField.text = c.b
                click(findChild(change, "changeButton"))
                compare(change.error, c.error)
            }
            compare(backend.sent("changePassword").length, changes, "refused on the client")

            change.newPasswordField.text = "Nouveau123"
            change.confirmField.text = "Nouveau123"
            click(findChild(change, "changeButton"))
            tryVerify(() => view.successes.length === 1, 5000, "password changed")
            const sent = lastSent("changePassword")
            compare(sent.email, "tom@exemple.fr")
            compare(sent.newPassword, "Nouveau123")
            compare(view.successes[0].name, "Tom")
            compare(view.successes[0].type, "account")

            // What is stored is the new password, and the server takes it.
            // The screens go first, as the window replaces the view.
            view.loginStack.pop(null)
            tryCompare(view.loginStack, "busy", false)
            tryCompare(networkManager, "hasStoredCredentials", true)
            compare(networkManager.storedEmail, "tom@exemple.fr")
            const logins = backend.sent("loginAccount").length
            loginSpy.clear()
            verify(networkManager.tryAutoLogin())
            tryCompare(loginSpy, "count", 1, 5000)
            compare(backend.sent("loginAccount")[logins].password, "Nouveau123")
            compare(loginSpy.signalArguments[0][0], "Tom")
            compare(loginSpy.signalArguments[0][2], false, "a permanent password")
        }

        // The same text, and the same return after 5 s, whether or not the
        // address has an account; only the outbox tells them apart. The
        // server answers every address alike: its failure reply is played.
        function test_forgotten_password_data() {
            return [
                { tag: "known address", email: "zoe@exemple.fr", mailed: true },
                { tag: "unknown address", email: "personne@exemple.fr", mailed: false },
                { tag: "failure reply", email: "qui@exemple.fr", peer: true,
                  reply: { type: "forgotPasswordFailed", error: "Aucun compte" } }
            ]
        }

        function test_forgotten_password(data) {
            if (data.peer)
                usePeer()
            open("signInButton")
            findChild(screen(), "forgotButton").clicked()
            tryCompare(view.loginStack, "busy", false)
            const s = screen()
            compare(s.objectName, "forgotPasswordScreen")
            click(findChild(s, "sendButton"))
            compare(s.message, "Veuillez entrer votre adresse email")

            s.emailField.text = data.email
            const before = backend.sent("forgotPassword").length
            const mails = data.peer ? 0 : backend.mailCount()
            // The clock starts with the answer's message (the 5 s start there).
            s.messageChanged.connect(() => clock.restart())
            click(findChild(s, "sendButton"))
            tryVerify(() => backend.sent("forgotPassword").length === before + 1)
            compare(backend.sent("forgotPassword")[before].email, data.email)
            if (data.peer)
                verify(backend.reply(data.reply))
            tryCompare(s, "message", forgottenText, 5000)
            compare(s.emailField.text, "")
            if (!data.peer) {
                compare(backend.mailCount(), mails + (data.mailed ? 1 : 0))
                compare(backend.lastTemporaryPassword(data.email) !== "", data.mailed)
            }
            // Back 5 s after the answer, read on the clock of the views'
            // timers (ahead of the wall clock under Xvfb).
            let backAt = -1
            const noteBack = () => { if (backAt < 0) backAt = clock.elapsed }
            view.loginStack.currentItemChanged.connect(noteBack)
            tryVerify(() => screen().objectName === "signInScreen", 8000, "back after about 5 s")
            view.loginStack.currentItemChanged.disconnect(noteBack)
            verify(backAt >= 4900 && backAt < 5500, "back 5 s after the answer, at " + backAt)
        }

        function test_back_buttons_data() {
            return [
                { tag: "registration", screen: "registerButton" },
                { tag: "sign-in", screen: "signInButton" },
                { tag: "guest", screen: "guestButton" }
            ]
        }

        function test_back_buttons(data) {
            open(data.screen)
            compare(view.loginStack.depth, 2)
            click(findChild(screen(), "backButton"))
            tryCompare(view.loginStack, "depth", 1)
            compare(screen().objectName, "welcomeScreen")
        }

        // A guest enters on a link that no account is signed in to.
        function test_guest_continue() {
            networkManager.clearCredentials()
            verify(backend.startServer(true), "a new link to the server")
            open("guestButton")
            const s = screen()
            compare(s.nameField.text, "Invité42", "pre-filled with the default name")
            s.nameField.text = ""
            const before = backend.sent("register").length
            click(findChild(s, "continueButton"))
            compare(view.successes.length, 0, "an empty name does nothing")
            s.nameField.text = "Léa"
            s.selectedAvatar = "avataaars7.svg"
            click(findChild(s, "continueButton"))
            // The menu opens once the server has taken the name.
            tryVerify(() => view.successes.length === 1, 5000, "entered when the name is taken")
            compare(view.successes[0].type, "guest")
            tryVerify(() => backend.sent("register").length === before + 1)
            const sent = backend.sent("register")[before]
            compare(sent.playerName, "Léa")
            compare(sent.avatar, "avataaars7.svg")
            tryCompare(networkManager, "playerPseudo", "Léa", 5000)
        }
    }
}
