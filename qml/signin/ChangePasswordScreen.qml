// Forced after a sign-in with a temporary password: the only way on is a
// new permanent password.
import QtQuick

LoginPage {
    id: screen

    property string error: ""

    readonly property alias newPasswordField: newPasswordField
    readonly property alias confirmField: confirmField

    signal passwordChosen(string newPassword)

    showBack: false
    topMargin: (isPortrait ? 300 : 80) * windowMinRatio
    formWidth: Math.min(width * 0.9, 800 * windowMinRatio)
    spacing: 20 * windowMinRatio

    function submit() {
        if (newPasswordField.text === "" || confirmField.text === "") {
            error = qsTr("Veuillez remplir tous les champs")
            return
        }
        if (newPasswordField.text !== confirmField.text) {
            error = qsTr("Les mots de passe ne correspondent pas")
            return
        }
        if (newPasswordField.text.length < 8) {
            error = qsTr("Le mot de passe doit contenir au moins 8 caractères")
            return
        }
        error = ""
        passwordChosen(newPasswordField.text)
    }

    Connections {
        target: networkManager
        function onChangePasswordFailed(error: string) {
            screen.error = error
        }
    }

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Changer le mot de passe")
        font.pixelSize: 60 * screen.windowMinRatio
        font.bold: true
        color: Theme.gold
    }

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Vous vous êtes connecté avec un mot de passe temporaire.") + "\n"
              + qsTr("Veuillez choisir un nouveau mot de passe permanent.")
        font.pixelSize: 32 * screen.windowMinRatio
        color: "white"
    }

    FormField {
        id: newPasswordField
        objectName: "newPasswordField"
        width: parent.width
        ratio: screen.windowMinRatio
        fieldHeight: (screen.isPortrait ? 130 : 90) * screen.windowMinRatio
        placeholder: qsTr("Nouveau mot de passe")
        password: true
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        onAccepted: confirmField.field.forceActiveFocus()
        onEdited: screen.error = ""
    }

    FormField {
        id: confirmField
        objectName: "confirmField"
        width: parent.width
        ratio: screen.windowMinRatio
        fieldHeight: (screen.isPortrait ? 130 : 90) * screen.windowMinRatio
        placeholder: qsTr("Confirmer le mot de passe")
        password: true
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        onAccepted: screen.submit()
        onEdited: screen.error = ""
    }

    ErrorLine {
        objectName: "errorLine"
        width: parent.width
        ratio: screen.windowMinRatio
        color: "#FF6B6B"
        font.pixelSize: 26 * screen.windowMinRatio
        text: screen.error
    }

    FormButton {
        objectName: "changeButton"
        width: parent.width
        height: 100 * screen.windowMinRatio
        ratio: screen.windowMinRatio
        text: qsTr("Changer le mot de passe")
        normalColor: "#0077BB"
        hoverColor: "#0088CC"
        pressedColor: "#006699"
        onClicked: screen.submit()
    }
}
