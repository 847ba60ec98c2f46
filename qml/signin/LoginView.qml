// The ways in: welcome, account creation, sign-in (with forgotten and
// temporary passwords) and guest entry. Its one way out is loginSuccess.
import QtQuick
import QtQuick.Controls

Item {
    id: loginView

    property string pendingChangeEmail: ""
    property string pendingChangePlayerName: ""
    property string pendingChangePassword: ""
    readonly property bool isPortrait: height > width
    readonly property bool isLandscape: width > height
    readonly property real widthRatio: isPortrait ? width / 600 : width / 1024
    readonly property real heightRatio: isPortrait ? height / 1024 : height / 768
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property real formWidthRatio: isPortrait ? 0.85 : 0.4
    readonly property real formWidth: Math.min(width * formWidthRatio, 500 * widthRatio)
    readonly property alias loginStack: loginStack

    signal loginSuccess(string playerName, string accountType)

    Rectangle {
        anchors.fill: parent
        color: "#0a0a2e"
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
            minRatio: loginView.minRatio
            widthRatio: loginView.widthRatio
            heightRatio: loginView.heightRatio
            isPortrait: loginView.isPortrait
            formWidth: loginView.formWidth
            onRegisterRequested: loginStack.push(registerComponent)
            onSignInRequested: loginStack.push(signInComponent)
            onGuestRequested: loginStack.push(guestComponent)
        }
    }

    Component {
        id: registerComponent
        RegisterScreen {
            objectName: "registerScreen"
            minRatio: loginView.minRatio
            widthRatio: loginView.widthRatio
            heightRatio: loginView.heightRatio
            isPortrait: loginView.isPortrait
            formWidth: loginView.formWidth
            onBack: loginStack.pop()
            onRegistered: playerName => loginView.loginSuccess(playerName, "account")
        }
    }

    Component {
        id: signInComponent
        SignInScreen {
            objectName: "signInScreen"
            minRatio: loginView.minRatio
            widthRatio: loginView.widthRatio
            heightRatio: loginView.heightRatio
            isPortrait: loginView.isPortrait
            formWidth: loginView.formWidth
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
            minRatio: loginView.minRatio
            widthRatio: loginView.widthRatio
            heightRatio: loginView.heightRatio
            isPortrait: loginView.isPortrait
            formWidth: loginView.formWidth
            onBack: loginStack.pop()
            onDone: loginStack.pop()
        }
    }

    Component {
        id: changePasswordComponent
        ChangePasswordScreen {
            objectName: "changePasswordScreen"
            minRatio: loginView.minRatio
            windowMinRatio: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.minRatio : loginView.minRatio
            widthRatio: loginView.widthRatio
            heightRatio: loginView.heightRatio
            isPortrait: loginView.isPortrait
            onPasswordChosen: newPassword => {
                loginView.pendingChangePassword = newPassword
                networkManager.changePassword(loginView.pendingChangeEmail, newPassword)
            }
        }
    }

    Component {
        id: guestComponent
        GuestScreen {
            objectName: "guestScreen"
            minRatio: loginView.minRatio
            widthRatio: loginView.widthRatio
            heightRatio: loginView.heightRatio
            isPortrait: loginView.isPortrait
            formWidth: loginView.formWidth
            onBack: loginStack.pop()
            onGuestChosen: (playerName, avatar) => {
                networkManager.registerPlayer(playerName, avatar)
                loginView.loginSuccess(playerName, "guest")
            }
        }
    }
}
