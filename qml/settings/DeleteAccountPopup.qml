// The confirmation before an account is deleted; a refusal from the server
// stays in it.
import QtQuick
import QtQuick.Controls

ModalPopup {
    id: popup

    property real ratio: 1
    property alias error: errorLine.text

    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    padding: 25 * ratio

    background: Rectangle {
        radius: Theme.cornerWide(popup.ratio)
        color: Theme.panel
        border.color: "#ff6666"
        border.width: 3
    }

    // A child rather than the content item: ids inside stay deferrable.
    Column {
        width: popup.availableWidth
        spacing: 16 * popup.ratio

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Supprimer le compte ?")
            color: "#ff6666"
            font.pixelSize: Theme.heading(popup.ratio)
            font.bold: true
        }

        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("Cette action est irréversible. Toutes vos données seront supprimées :")
            color: "white"
            font.pixelSize: Theme.lead(popup.ratio)
        }

        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("• Toutes vos statistiques de jeu\n• Votre adresse email\n• Votre mot de passe")
            color: Theme.textSoft
            font.pixelSize: Theme.label(popup.ratio)
            lineHeight: 1.2
        }

        MessageLine {
            id: errorLine
            objectName: "deleteError"
            ratio: popup.ratio
            horizontalAlignment: Text.AlignHCenter
            color: Theme.error
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spaceMedium(popup.ratio)

            SettingsButton {
                objectName: "cancelDelete"
                width: 180 * popup.ratio
                height: 70 * popup.ratio
                ratio: popup.ratio
                text: qsTr("Annuler ")
                fill: "#555555"
                textColor: "white"
                onClicked: popup.close()
            }

            SettingsButton {
                objectName: "confirmDelete"
                width: 180 * popup.ratio
                height: 70 * popup.ratio
                ratio: popup.ratio
                text: qsTr("Supprimer ")
                fill: "#cc0000"
                borderColor: "#ff6666"
                textColor: "white"
                onClicked: popup.confirmed()
            }
        }
    }
}
