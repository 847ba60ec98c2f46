// Blocks an obsolete client: no way to close it, only a link to the store.
import QtQuick
import QtQuick.Controls

Popup {
    id: dialog

    property string message: ""
    property string storeUrl: ""
    // Where the update comes from: "ios" (App Store), "android" (Google
    // Play), anything else a desktop, which downloads it from the web site.
    property string platform: Qt.platform.os
    property real minRatio: 1.0

    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    padding: 20 * minRatio

    background: Rectangle {
        color: Theme.panel
        radius: Theme.cornerWide(dialog.minRatio)
        border.color: Theme.error
        border.width: 2
    }

    Column {
        anchors.fill: parent
        spacing: Theme.spaceMedium(dialog.minRatio)

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Mise à jour requise")
            font.pixelSize: 54 * dialog.minRatio
            font.bold: true
            color: Theme.error
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: dialog.message
            textFormat: Text.PlainText
            font.pixelSize: 40 * dialog.minRatio
            color: "white"
        }

        AppButton {
            id: storeButton
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260 * dialog.minRatio
            height: 120 * dialog.minRatio
            background: Rectangle {
                radius: Theme.cornerSmall(dialog.minRatio)
                color: storeButton.down ? "#1565C0" : (storeButton.hovered ? "#2196F3" : "#1976D2")
            }
            contentItem: Text {
                objectName: "storeButtonText"
                text: dialog.platform === "ios" ? qsTr("Mettre à jour sur l'App Store")
                    : dialog.platform === "android" ? qsTr("Mettre à jour sur Google Play")
                    : qsTr("Télécharger la mise à jour")
                font.pixelSize: 40 * dialog.minRatio
                font.bold: true
                color: "white"
                wrapMode: Text.WordWrap
                // The store name must stay inside the button.
                fontSizeMode: Text.Fit
                minimumPixelSize: 10
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: Qt.openUrlExternally(dialog.storeUrl)
        }
    }
}
