// The lobby screens' error box: "Erreur", the server's text as it came, and
// a button that closes it.
import QtQuick

ModalPopup {
    id: popup

    property string message: ""
    property real ratio: 1.0

    function show(text: string) {
        message = text
        open()
    }

    anchors.centerIn: parent
    padding: 30 * ratio

    background: Rectangle {
        color: Theme.panel
        radius: Theme.cornerLarge(popup.ratio)
        border.color: "#ff4444"
        border.width: 3 * popup.ratio
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: Theme.spaceRoomy(popup.ratio)

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Erreur")
                font.pixelSize: Math.max(1, Theme.heading(popup.ratio))
                font.bold: true
                color: "#ff4444"
            }

            Text {
                objectName: "errorMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: popup.message
                textFormat: Text.PlainText
                font.pixelSize: Math.max(1, Theme.heading(popup.ratio))
                color: "white"
            }

            LobbyButton {
                objectName: "errorOkButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200 * popup.ratio
                height: 80 * popup.ratio
                radius: Theme.corner(popup.ratio)
                baseColor: "#1976D2"
                textSize: 32 * popup.ratio
                text: qsTr("OK ")
                onClicked: popup.close()
            }
        }
    }
}
