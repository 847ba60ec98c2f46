// Sign-in screens against the real NetworkManager and a scripted peer that
// answers the account requests our game server cannot serve yet.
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

    TestCase {
        id: tc
        name: "Login"
        when: windowShown

        property var view: null

        function initTestCase() {
            verify(backend.startPeer(), "scripted peer reachable")
        }

        function init() {
            view = createTemporaryObject(loginComponent, root, { width: root.width, height: root.height })
            verify(view)
            tryCompare(view.loginStack, "busy", false)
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

        function click(item) {
            verify(item)
            mouseClick(item)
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

        function fillRegistration(s) {
            s.pseudoField.text = "Zoe"
            s.emailField.text = "zoe@exemple.fr"
            s.passwordField.text = "motdepasse1"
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
            compare(request.pseudo, "Zoe")
            compare(request.email, "zoe@exemple.fr")
            compare(request.avatar, "avataaars1.svg")

            verify(backend.reply({ type: "requestVerificationCodeSuccess", email: "zoe@exemple.fr" }))
            compare(s.showVerificationStep, true)
            compare(findChild(s, "backButton").visible, false)
            compare(s.resendCooldown, 60)
            const resend = findChild(s, "resendLink")
            compare(resend.text, "Renvoyer le code (60s)")
            tryCompare(s, "resendCooldown", 59, 2000)

            // A click during the cooldown sends nothing.
            const requests = backend.sent("requestVerificationCode").length
            click(resend)
            compare(backend.sent("requestVerificationCode").length, requests)

            // Five digits: refused on the client.
            const codeField = findChild(s, "codeField")
            codeField.text = "12345"
            const verifications = backend.sent("verifyCodeAndRegister").length
            click(findChild(s, "validateButton"))
            compare(s.verificationError, "Veuillez entrer le code à 6 chiffres")
            compare(backend.sent("verifyCodeAndRegister").length, verifications)

            // A wrong code, as the server says it.
            codeField.text = "000000"
            click(findChild(s, "validateButton"))
            tryVerify(() => backend.sent("verifyCodeAndRegister").length === verifications + 1)
            verify(backend.reply({ type: "verifyCodeFailed", error: "Code invalide ou expiré" }))
            compare(s.verificationError, "Code invalide ou expiré")

            // At zero the link is live again and resends to the confirmed address.
            s.resendCooldown = 0
            compare(resend.text, "Renvoyer le code")
            click(resend)
            tryVerify(() => backend.sent("requestVerificationCode").length === requests + 1)
            compare(backend.sent("requestVerificationCode")[requests].email, "zoe@exemple.fr")
            verify(backend.reply({ type: "requestVerificationCodeSuccess", email: "zoe@exemple.fr" }))
            compare(s.resendCooldown, 60)

            // The right code.
            codeField.text = "424242"
            click(findChild(s, "validateButton"))
            const sentCodes = backend.sent("verifyCodeAndRegister")
            compare(sentCodes[sentCodes.length - 1].code, "424242")
            compare(sentCodes[sentCodes.length - 1].email, "zoe@exemple.fr")
            verify(backend.reply({ type: "registerAccountSuccess", playerName: "Zoe", avatar: "avataaars1.svg" }))
            compare(view.successes.length, 1)
            compare(view.successes[0].name, "Zoe")
            compare(view.successes[0].type, "account")
            compare(s.pendingEmail, "", "pending credentials used and cleared")
        }

        function test_registration_edit_information() {
            open("registerButton")
            const s = screen()
            fillRegistration(s)
            s.consentGiven = true
            click(findChild(s, "createButton"))
            verify(backend.reply({ type: "requestVerificationCodeSuccess", email: "zoe@exemple.fr" }))
            findChild(s, "codeField").text = "12"
            s.verificationError = "x"
            click(findChild(s, "editLink"))
            compare(s.showVerificationStep, false)
            compare(s.pseudoField.text, "Zoe", "form keeps its contents")
            compare(findChild(s, "codeField").text, "")
            compare(s.verificationError, "")
        }

        function test_registration_refused() {
            open("registerButton")
            const s = screen()
            fillRegistration(s)
            s.consentGiven = true
            click(findChild(s, "createButton"))
            verify(backend.reply({ type: "requestVerificationCodeFailed", error: "Pseudonyme déjà utilisé" }))
            compare(s.formError, "Pseudonyme déjà utilisé")
            compare(s.showVerificationStep, false)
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
            s.passwordField.text = "mauvais"
            const before = backend.sent("loginAccount").length
            click(findChild(s, "signInButton"))
            tryVerify(() => backend.sent("loginAccount").length === before + 1)
            compare(backend.sent("loginAccount")[before].password, "mauvais")
            verify(backend.reply({ type: "loginAccountFailed", error: "Email ou mot de passe incorrect" }))
            compare(s.error, "Email ou mot de passe incorrect")
            compare(s.pendingEmail, "")
            compare(view.successes.length, 0)

            s.passwordField.text = "motdepasse1"
            click(findChild(s, "signInButton"))
            verify(backend.reply({ type: "loginAccountSuccess", playerName: "Zoe", avatar: "avataaars3.svg" }))
            compare(view.successes.length, 1)
            compare(view.successes[0].type, "account")
            if (networkManager.hasStoredCredentials) {
                compare(networkManager.storedEmail, "zoe@exemple.fr")
            }
        }

        function test_temporary_password_flow() {
            open("signInButton")
            const s = screen()
            s.emailField.text = "tmp@exemple.fr"
            s.passwordField.text = "Temp1234"
            click(findChild(s, "signInButton"))
            verify(backend.reply({ type: "loginAccountSuccess", playerName: "Tom", avatar: "avataaars2.svg",
                                   usingTempPassword: true }))
            tryCompare(view.loginStack, "busy", false)
            const change = screen()
            compare(change.objectName, "changePasswordScreen")
            compare(view.pendingChangeEmail, "tmp@exemple.fr")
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
            tryVerify(() => backend.sent("changePassword").length === changes + 1)
            const sent = backend.sent("changePassword")[changes]
            compare(sent.email, "tmp@exemple.fr")
            compare(sent.newPassword, "Nouveau123")
            verify(backend.reply({ type: "changePasswordSuccess" }))
            compare(view.successes.length, 1)
            compare(view.successes[0].name, "Tom")
            compare(view.successes[0].type, "account")

            // What is stored is the new password: an automatic sign-in sends it.
            if (networkManager.hasStoredCredentials) {
                compare(networkManager.storedEmail, "tmp@exemple.fr")
                const logins = backend.sent("loginAccount").length
                verify(networkManager.tryAutoLogin())
                tryVerify(() => backend.sent("loginAccount").length === logins + 1)
                compare(backend.sent("loginAccount")[logins].password, "Nouveau123")
            } else {
                warn("no credential store on this run: storage not checked")
            }
        }

        function test_forgotten_password_data() {
            return [
                { tag: "known address", reply: { type: "forgotPasswordSuccess" } },
                { tag: "unknown address", reply: { type: "forgotPasswordFailed", error: "Aucun compte" } }
            ]
        }

        function test_forgotten_password(data) {
            open("signInButton")
            findChild(screen(), "forgotButton").clicked()
            tryCompare(view.loginStack, "busy", false)
            const s = screen()
            compare(s.objectName, "forgotPasswordScreen")
            click(findChild(s, "sendButton"))
            compare(s.message, "Veuillez entrer votre adresse email")

            s.emailField.text = "qui@exemple.fr"
            const before = backend.sent("forgotPassword").length
            click(findChild(s, "sendButton"))
            tryVerify(() => backend.sent("forgotPassword").length === before + 1)
            verify(backend.reply(data.reply))
            compare(s.message, "Votre demande a bien été prise en compte. Si cette adresse email correspond à un compte, vous recevrez un email permettant de créer un nouveau mot de passe.")
            compare(s.emailField.text, "")
            // Timers follow the animation clock, which runs a little ahead
            // of the wall clock under Xvfb: the bounds leave room for that.
            wait(3000)
            compare(screen(), s, "still shown well before 5 s")
            tryVerify(() => screen().objectName === "signInScreen", 3500, "back after about 5 s")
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

        function test_guest_continue() {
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
            compare(view.successes.length, 1)
            compare(view.successes[0].type, "guest")
            tryVerify(() => backend.sent("register").length === before + 1)
            const sent = backend.sent("register")[before]
            compare(sent.playerName, "Léa")
            compare(sent.avatar, "avataaars7.svg")
        }
    }
}
