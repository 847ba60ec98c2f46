// A screen still to be built: its title and a way back.
import QtQuick

Item {
    id: screen

    property string title: ""
    readonly property real minRatio: Theme.ratio(width, height, Theme.menuCanvas)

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
        color: Theme.gold
    }
}
