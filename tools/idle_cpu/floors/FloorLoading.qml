// What moves on the game-loading screen: three floating planets, a pulsing
// distant star, four pulsing seat circles and three blinking dots (drawn on
// the starry background by the scene that holds it).
import QtQuick

Item {
    id: screen

    property real minRatio: 1.0

    component Planet: Rectangle {
        id: planet
        property real baseY: 0
        property real drift: 10
        property int period: 3000
        radius: width / 2
        height: width
        color: "#ff7043"
        y: baseY
        SequentialAnimation on y {
            loops: Animation.Infinite
            NumberAnimation { to: planet.baseY + planet.drift; duration: planet.period; easing.type: Easing.InOutSine }
            NumberAnimation { to: planet.baseY; duration: planet.period; easing.type: Easing.InOutSine }
        }
    }

    Planet {
        x: screen.width * 0.15; baseY: screen.height * 0.25
        width: 120 * screen.minRatio; drift: 15; period: 3000
    }
    Planet {
        x: screen.width * 0.75; baseY: screen.height * 0.6
        width: 90 * screen.minRatio; drift: -10; period: 4000
        color: "#64b5f6"
    }
    Planet {
        x: screen.width * 0.85; baseY: screen.height * 0.2
        width: 45 * screen.minRatio; drift: 8; period: 2500
        color: "#81c784"
    }

    Rectangle {
        x: screen.width * 0.4; y: screen.height * 0.12
        width: 6 * screen.minRatio; height: width; radius: width / 2
        color: "white"
        SequentialAnimation on opacity {
            loops: Animation.Infinite
            NumberAnimation { to: 0.4; duration: 1200 }
            NumberAnimation { to: 1; duration: 1200 }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 30 * screen.minRatio

        Row {
            spacing: 20 * screen.minRatio
            Repeater {
                model: 4
                Rectangle {
                    id: circle
                    required property int index
                    width: 70 * screen.minRatio; height: width; radius: width / 2
                    color: "#1a3a1a"
                    SequentialAnimation on scale {
                        loops: Animation.Infinite
                        NumberAnimation { to: 1.1; duration: 500 }
                        NumberAnimation { to: 1; duration: 500 }
                        PauseAnimation { duration: circle.index * 200 }
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12 * screen.minRatio
            Repeater {
                model: 3
                Rectangle {
                    id: dot
                    required property int index
                    width: 14 * screen.minRatio; height: width; radius: width / 2
                    color: "#FFD700"
                    SequentialAnimation on opacity {
                        loops: Animation.Infinite
                        PauseAnimation { duration: dot.index * 200 + 1 }
                        NumberAnimation { to: 0.3; duration: 400 }
                        NumberAnimation { to: 1; duration: 400 }
                        PauseAnimation { duration: (2 - dot.index) * 200 + 1 }
                    }
                }
            }
        }
    }
}
