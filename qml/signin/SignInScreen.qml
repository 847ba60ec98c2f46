// Sign-in with e-mail and password, with the forgotten-password link.
import QtQuick

LoginPage {
    id: screen

    property string pendingEmail: ""
    property string pendingPassword: ""
    property string error: ""

    readonly property alias emailField: emailField
    readonly property alias passwordField: passwordField

    signal signedIn(string playerName)
    signal temporaryPasswordUsed(string email, string playerName)
    signal forgotPasswordRequested()

    topMargin: (isPortrait ? 200 : 100) * minRatio

    function submit() {
        AppState.hideKeyboard()
        if (emailField.text === "" || passwordField.text === "") {
            error = qsTr("Tous les champs sont obligatoires")
            return
        }
        pendingEmail = emailField.text
        pendingPassword = passwordField.text
        networkManager.loginAccount(emailField.text, passwordField.text)
    }

    Connections {
        target: networkManager
        function onLoginSuccess(playerName: string, avatar: string, usingTempPassword: bool) {
            if (usingTempPassword) {
                screen.temporaryPasswordUsed(screen.pendingEmail, playerName)
                return
            }
            if (screen.pendingEmail !== "" && screen.pendingPassword !== "") {
                networkManager.saveCredentials(screen.pendingEmail, screen.pendingPassword)
                screen.pendingEmail = ""
                screen.pendingPassword = ""
            }
            screen.signedIn(playerName)
        }
        function onLoginFailed(error: string) {
            screen.error = error
            screen.pendingEmail = ""
            screen.pendingPassword = ""
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Se connecter")
        font.pixelSize: 60 * screen.minRatio
        font.bold: true
        color: Theme.gold
    }

    FormField {
        id: emailField
        objectName: "emailField"
        width: parent.width
        ratio: screen.minRatio
        fieldHeight: 70 * screen.heightRatio
        label: qsTr("Adresse email")
        placeholder: qsTr("nom@exemple.fr")
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        onAccepted: passwordField.field.forceActiveFocus()
        onEdited: screen.error = ""
    }

    FormField {
        id: passwordField
        objectName: "passwordField"
        width: parent.width
        ratio: screen.minRatio
        fieldHeight: 70 * screen.heightRatio
        label: qsTr("Mot de passe")
        placeholder: qsTr("Votre mot de passe")
        password: true
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        onAccepted: screen.submit()
        onEdited: screen.error = ""
    }

    ErrorLine {
        objectName: "errorLine"
        width: parent.width
        ratio: screen.minRatio
        text: screen.error
    }

    FormButton {
        objectName: "signInButton"
        width: parent.width
        height: 100 * screen.heightRatio
        ratio: screen.minRatio
        text: qsTr("Se connecter")
        onClicked: screen.submit()
    }

    AppButton {
        id: forgotButton
        objectName: "forgotButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Mot de passe oublié ?")
        background: Item {}
        contentItem: Text {
            text: forgotButton.text
            font.pixelSize: Theme.lead(screen.minRatio)
            font.underline: forgotButton.hovered
            color: forgotButton.hovered ? Theme.gold : Theme.textMuted
        }
        onClicked: {
            AppState.hideKeyboard()
            screen.forgotPasswordRequested()
        }
    }
}
