// What moves on the game-loading screen: three floating gradient planets
// (the blue one ringed), a pulsing distant star with its halo, four pulsing
// seat circles with their green tick and three blinking dots (drawn on the
// starry background by the scene that holds it).
import QtQuick

Item {
    id: screen

    property real minRatio: 1.0

    component Planet: Rectangle {
        id: planet
        property real baseY: 0
        property real drift: 10
        property int period: 3000
        property color light: "white"
        property color dark: "black"
        radius: width / 2
        height: width
        y: baseY
        gradient: Gradient {
            GradientStop { position: 0.0; color: planet.light }
            GradientStop { position: 1.0; color: planet.dark }
        }
        SequentialAnimation on y {
            loops: Animation.Infinite
            NumberAnimation { to: planet.baseY + planet.drift; duration: planet.period; easing.type: Easing.InOutSine }
            NumberAnimation { to: planet.baseY; duration: planet.period; easing.type: Easing.InOutSine }
        }
    }

    Planet {
        x: screen.width * 0.15; baseY: screen.height * 0.25
        width: 120 * screen.minRatio; drift: 15; period: 3000
        light: "#ff7043"; dark: "#8e2a0b"
    }
    Planet {
        x: screen.width * 0.75; baseY: screen.height * 0.6
        width: 90 * screen.minRatio; drift: -10; period: 4000
        light: "#64b5f6"; dark: "#0d3c78"
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 1.6; height: parent.height * 0.35
            radius: height / 2
            color: "transparent"
            border.color: "#90caf9"; border.width: 2
            rotation: -20
        }
    }
    Planet {
        x: screen.width * 0.85; baseY: screen.height * 0.2
        width: 45 * screen.minRatio; drift: 8; period: 2500
        light: "#81c784"; dark: "#1b5e20"
    }

    Rectangle {
        x: screen.width * 0.4; y: screen.height * 0.12
        width: 6 * screen.minRatio; height: width; radius: width / 2
        color: "white"
        // Its halo.
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 4; height: width; radius: width / 2
            color: "#40ffffff"
        }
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
                    border.color: "#00cc00"; border.width: 3 * screen.minRatio
                    Text {
                        anchors.centerIn: parent
                        text: "✓"
                        color: "#00ff00"
                        font.pixelSize: 40 * screen.minRatio
                        font.bold: true
                    }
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
