// Asks for a new password by e-mail. The answer reads the same whether or
// not the address belongs to an account, and the screen goes back after 5 s.
import QtQuick

LoginPage {
    id: screen

    property string message: ""

    readonly property alias emailField: emailField

    signal done()

    topMargin: (isPortrait ? 220 : 120) * minRatio

    function submit() {
        AppState.hideKeyboard()
        if (emailField.text === "") {
            message = qsTr("Veuillez entrer votre adresse email")
            return
        }
        // The answer reads as success whatever the server found: a request
        // that cannot reach it must not.
        if (!networkManager.linkAlive) {
            message = ""
            linkError.text = qsTr("Connexion au serveur perdue. Veuillez réessayer.")
            return
        }
        message = ""
        networkManager.forgotPassword(emailField.text)
    }

    function answered() {
        message = qsTr("Votre demande a bien été prise en compte. Si cette adresse email correspond à un compte, vous recevrez un email permettant de créer un nouveau mot de passe.")
        emailField.text = ""
        returnTimer.restart()
    }

    Timer {
        id: returnTimer
        interval: 5000
        onTriggered: screen.done()
    }

    Connections {
        target: networkManager
        function onForgotPasswordSuccess() { screen.answered() }
        function onForgotPasswordFailed(error: string) { screen.answered() }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Mot de passe oublié")
        font.pixelSize: Theme.headline(screen.minRatio)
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
        onAccepted: screen.submit()
        onEdited: linkError.text = ""
    }

    ErrorLine {
        id: linkError
        objectName: "errorLine"
        width: parent.width
        ratio: screen.minRatio
    }

    Text {
        objectName: "messageLine"
        width: parent.width
        visible: text !== ""
        text: screen.message
        color: Theme.online
        font.pixelSize: Theme.lead(screen.minRatio)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    FormButton {
        objectName: "sendButton"
        width: parent.width
        height: 100 * screen.heightRatio
        ratio: screen.minRatio
        fontSize: 24 * screen.minRatio
        text: qsTr("Envoyer un nouveau mot de passe")
        onClicked: screen.submit()
    }
}
