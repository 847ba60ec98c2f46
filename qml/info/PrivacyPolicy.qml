// Placeholder for the privacy policy popup.
import QtQuick
import QtQuick.Controls

Popup {
    id: popup

    modal: true
    anchors.centerIn: Overlay.overlay
    width: parent ? parent.width * 0.85 : 400
    height: parent ? parent.height * 0.8 : 400
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        color: "#1a1a1a"
        border.color: "#FFD700"
        radius: 10
    }

    contentItem: Text {
        text: qsTr("Politique de confidentialité")
        color: "#FFD700"
        font.pixelSize: 28
        font.bold: true
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
}
