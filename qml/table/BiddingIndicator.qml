// Shown to the others while a player bids: "<name> annonce..." in a gently
// pulsing box.
import QtQuick

Rectangle {
    id: indicator

    property string playerName: ""
    property real unit: 1

    property int dotCount: 0

    height: 120 * unit
    radius: 15 * unit
    color: Qt.rgba(0x2a / 255, 0x2a / 255, 0x2a / 255, 0.8)
    border.width: 4 * unit
    border.color: Theme.gold

    Timer {
        interval: 500
        repeat: true
        running: indicator.visible
        onTriggered: indicator.dotCount = (indicator.dotCount + 1) % 4
    }

    SequentialAnimation on scale {
        running: indicator.visible && AppState.active
        loops: Animation.Infinite
        NumberAnimation { to: 1.05; duration: 800; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 1.0; duration: 800; easing.type: Easing.InOutQuad }
    }

    Row {
        anchors.centerIn: parent
        // A long name shrinks the line to the box rather than overflow it.
        scale: implicitWidth > 0 ? Math.min(1, 0.94 * indicator.width / implicitWidth) : 1

        Text {
            objectName: "biddingPlayerText"
            text: indicator.playerName + qsTr(" annonce ")
            textFormat: Text.PlainText
            color: Theme.gold
            font.bold: true
            font.pixelSize: Math.max(1, 60 * indicator.unit)
        }
        Text {
            width: 80 * indicator.unit
            text: ".".repeat(indicator.dotCount)
            color: Theme.gold
            font.bold: true
            font.pixelSize: Math.max(1, 60 * indicator.unit)
        }
    }
}
