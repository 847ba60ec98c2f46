// What the other players see while the coinched team may surcoinche.
import QtQuick

Item {
    id: box

    property int timeLeft: 0
    // The window's length in seconds, what the bar is measured against.
    property int totalTime: 10

    Rectangle {
        x: -2
        y: 8 - 2
        width: box.width + 4
        height: box.height + 4
        radius: 16
        color: "#40000000"
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.panelDeep
        radius: 15
        border.width: 3
        border.color: Theme.gold

        Column {
            anchors.fill: parent
            anchors.margins: box.height * 0.15
            spacing: box.height * 0.1

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Surcoinche...")
                color: Theme.gold
                font.bold: true
                font.pixelSize: Math.max(1, box.height * 0.35)

                SequentialAnimation on opacity {
                    running: box.visible && AppState.active
                    loops: Animation.Infinite
                    NumberAnimation { to: 0.5; duration: 800 }
                    NumberAnimation { to: 1.0; duration: 800 }
                }
            }

            TimeBar {
                width: parent.width
                height: box.height * 0.15
                remaining: box.timeLeft
                total: box.totalTime
                orangeAt: 6
                redAt: 3
            }
        }
    }
}
