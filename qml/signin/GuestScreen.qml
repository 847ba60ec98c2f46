// Entry as a guest: a pseudonym and an avatar, nothing saved.
import QtQuick
import QtQuick.Controls

LoginPage {
    id: screen

    property string selectedAvatar: "avataaars1.svg"
    // Why the server refused the name, or why nothing could be asked; it
    // goes as soon as the name is changed.
    property string error: ""
    // A name was sent and its answer is awaited.
    property bool waiting: false

    readonly property alias nameField: nameField
    readonly property alias privacyPolicy: privacyPolicy

    signal guestChosen(string playerName, string avatar)

    topMargin: (isPortrait ? 160 : 40) * minRatio

    function submit() {
        if (nameField.text === "" || waiting)
            return
        error = ""
        guestChosen(nameField.text, selectedAvatar)
    }

    // The name could not be taken: the player changes it here.
    function refuse(reason: string) {
        waiting = false
        error = reason
        nameField.field.forceActiveFocus()
    }

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Jouer en tant") + "\n" + qsTr("qu'invité")
        font.pixelSize: 58 * screen.minRatio
        font.bold: true
        color: Theme.gold
    }

    FormField {
        id: nameField
        objectName: "nameField"
        width: parent.width
        ratio: screen.minRatio
        fieldHeight: 70 * screen.heightRatio
        label: qsTr("Choisissez un pseudonyme")
        placeholder: qsTr("   Invité123")
        maximumLength: 12
        text: typeof defaultPlayerName === "string" ? defaultPlayerName : ""
        onAccepted: screen.submit()
        onEdited: screen.error = ""
    }

    ErrorLine {
        objectName: "guestError"
        width: parent.width
        ratio: screen.minRatio
        text: screen.error
    }

    AvatarChoiceButton {
        objectName: "avatarChoiceButton"
        width: parent.width
        ratio: screen.minRatio
        heightRatio: screen.heightRatio
        widthRatio: screen.widthRatio
        selectedAvatar: screen.selectedAvatar
        onSelectedAvatarChanged: screen.selectedAvatar = selectedAvatar
    }

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("En tant qu'invité, votre progression ne sera pas sauvegardée")
        font.pixelSize: Theme.label(screen.minRatio)
        color: "orange"
    }

    Column {
        width: parent.width

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("En jouant, vous acceptez notre")
            font.pixelSize: Theme.small(screen.minRatio)
            color: "white"
        }

        LinkText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Politique de confidentialité")
            font.pixelSize: Theme.small(screen.minRatio)
            onActivated: privacyPolicy.open()
        }
    }

    FormButton {
        objectName: "continueButton"
        width: parent.width
        height: 100 * screen.heightRatio
        ratio: screen.minRatio
        text: qsTr("Continuer")
        enabled: !screen.waiting
        onClicked: screen.submit()
    }

    PrivacyPolicy {
        id: privacyPolicy
        parent: Overlay.overlay
    }
}
