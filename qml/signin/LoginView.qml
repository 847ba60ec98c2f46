// The ways in: welcome, account creation, sign-in (with forgotten and
// temporary passwords) and guest entry. Its one way out is loginSuccess.
import QtQuick
import QtQuick.Controls

Item {
    id: loginView

    property string pendingChangeEmail: ""
    property string pendingChangePlayerName: ""
    property string pendingChangePassword: ""
    readonly property SignInSizes sizes: SignInSizes {
        width: loginView.width
        height: loginView.height
        windowMinRatio: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.minRatio : minRatio
    }
    readonly property bool isPortrait: sizes.isPortrait
    readonly property bool isLandscape: sizes.isLandscape
    readonly property real widthRatio: sizes.widthRatio
    readonly property real heightRatio: sizes.heightRatio
    readonly property real minRatio: sizes.minRatio
    readonly property real formWidthRatio: sizes.formWidthRatio
    readonly property alias loginStack: loginStack
    // Set when the window comes back here because the server refused the
    // player's identity: the guest screen (or, for an account, the sign-in
    // screen) opens with the reason.
    property string refusal: ""
    property bool refusalForAccount: false

    signal loginSuccess(string playerName, string accountType)

    // Shows why the name was refused where the player can act on it.
    function showRefusal(reason: string, account: bool) {
        const current = loginStack.currentItem
        const wanted = account ? "signInScreen" : "guestScreen"
        const screen = current && current.objectName === wanted
                ? current : loginStack.push(account ? signInComponent : guestComponent)
        if (account)
            screen.error = reason
        else
            screen.refuse(reason)
    }

    Component.onCompleted: {
        if (refusal !== "")
            showRefusal(refusal, refusalForAccount)
    }

    // Logged (category coinche.screens, off by default) once the window has
    // finished moving here: what a test of the installed client waits for.
    LoggingCategory {
        id: screensLog
        name: "coinche.screens"
        defaultLogLevel: LoggingCategory.Warning
    }
    StackView.onActivated: console.info(screensLog, "welcome screen shown")

    // Every page draws its own sky: this one only fills what a page in
    // motion leaves uncovered, so that it is not drawn under the sky on
    // every frame of the stars.
    Rectangle {
        anchors.fill: parent
        color: Theme.night
        visible: loginStack.busy
    }

    Connections {
        target: networkManager
        function onChangePasswordSuccess() {
            if (loginView.pendingChangeEmail === "")
                return
            networkManager.saveCredentials(loginView.pendingChangeEmail, loginView.pendingChangePassword)
            loginView.loginSuccess(loginView.pendingChangePlayerName, "account")
        }
    }

    StackView {
        id: loginStack
        objectName: "loginStack"
        anchors.fill: parent
        initialItem: welcomeComponent
    }

    Component {
        id: welcomeComponent
        WelcomeScreen {
            objectName: "welcomeScreen"
            sizes: loginView.sizes
            onRegisterRequested: loginStack.push(registerComponent)
            onSignInRequested: loginStack.push(signInComponent)
            onGuestRequested: loginStack.push(guestComponent)
        }
    }

    Component {
        id: registerComponent
        RegisterScreen {
            objectName: "registerScreen"
            sizes: loginView.sizes
            onBack: loginStack.pop()
            onRegistered: playerName => loginView.loginSuccess(playerName, "account")
        }
    }

    Component {
        id: signInComponent
        SignInScreen {
            objectName: "signInScreen"
            sizes: loginView.sizes
            onBack: loginStack.pop()
            onForgotPasswordRequested: loginStack.push(forgotComponent)
            onSignedIn: playerName => loginView.loginSuccess(playerName, "account")
            onTemporaryPasswordUsed: (email, playerName) => {
                loginView.pendingChangeEmail = email
                loginView.pendingChangePlayerName = playerName
                loginView.pendingChangePassword = ""
                loginStack.push(changePasswordComponent)
            }
        }
    }

    Component {
        id: forgotComponent
        ForgotPasswordScreen {
            objectName: "forgotPasswordScreen"
            sizes: loginView.sizes
            onBack: loginStack.pop()
            onDone: loginStack.pop()
        }
    }

    Component {
        id: changePasswordComponent
        ChangePasswordScreen {
            objectName: "changePasswordScreen"
            sizes: loginView.sizes
            onPasswordChosen: newPassword => {
                loginView.pendingChangePassword = newPassword
                networkManager.changePassword(loginView.pendingChangeEmail, newPassword)
            }
        }
    }

    Component {
        id: guestComponent
        GuestScreen {
            id: guest
            objectName: "guestScreen"
            sizes: loginView.sizes
            onBack: loginStack.pop()
            // The menu opens once the server has taken the name.
            onGuestChosen: (playerName, avatar) => {
                if (!networkManager.linkAlive) {
                    refuse(qsTr("Connexion au serveur perdue. Veuillez réessayer."))
                    return
                }
                waiting = true
                networkManager.registerPlayer(playerName, avatar)
            }

            Connections {
                target: networkManager
                function onRegistrationAccepted(playerName: string) {
                    if (guest.waiting) {
                        guest.waiting = false
                        loginView.loginSuccess(playerName, "guest")
                    }
                }
                function onRegistrationRefused(reason: string, account: bool) {
                    if (guest.waiting)
                        guest.refuse(reason)
                }
                function onLinkAliveChanged() {
                    if (guest.waiting && !networkManager.linkAlive)
                        guest.refuse(qsTr("Connexion au serveur perdue. Veuillez réessayer."))
                }
            }
        }
    }
}
