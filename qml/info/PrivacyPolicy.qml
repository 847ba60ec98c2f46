// Placeholder for the privacy policy popup.
import QtQuick
import QtQuick.Controls

ModalPopup {
    id: popup

    objectName: "privacyPolicy"
    anchors.centerIn: Overlay.overlay
    width: parent ? parent.width * 0.85 : 400
    height: parent ? parent.height * 0.8 : 400

    background: Rectangle {
        color: Theme.panelDeep
        border.color: Theme.gold
        radius: 10
    }

    contentItem: Text {
        text: qsTr("Politique de confidentialité")
        color: Theme.gold
        font.pixelSize: 28
        font.bold: true
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
}
