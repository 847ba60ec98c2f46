// A screen still to be built: its title and a way back.
import QtQuick
import QtQuick.Controls

Item {
    id: screen

    property string title: ""
    readonly property real minRatio: Math.min(width / 1024, height / 768)

    signal backRequested()

    StarryBackground {
        minRatio: screen.minRatio
    }

    ScreenBackButton {
        minRatio: screen.minRatio
        onClicked: screen.backRequested()
    }

    Text {
        anchors.centerIn: parent
        width: parent.width * 0.8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: screen.title
        textFormat: Text.PlainText
        font.pixelSize: 48 * screen.minRatio
        font.bold: true
        color: "#FFD700"
    }
}
