// Shown between "players found" and the game table, which it loads once the
// window lets it.
import QtQuick

Item {
    id: screen

    property real minRatio: 1.0
    property bool gameActive: false
    property string viewUrl: ""
    readonly property alias gameView: gameLoader.item
    // The waiting decorations move only while they are seen and the
    // application is in front: once the game view is loaded over them, a
    // running animation would keep the window redrawing for nothing.
    readonly property bool decorating: visible && !gameLoader.active && AppState.active

    signal gameViewLoaded(var view)

    // Its own fill is the only one under the planets: no second full fill.
    StarryBackground {
        backgroundColor: "#0a0a1a"
        minRatio: screen.minRatio
        visible: !gameLoader.active
    }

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
        SequentialAnimation {
            running: screen.decorating
            loops: Animation.Infinite
            NumberAnimation {
                target: planet; property: "y"
                to: planet.baseY + planet.drift; duration: planet.period; easing.type: Easing.InOutSine
            }
            NumberAnimation {
                target: planet; property: "y"
                to: planet.baseY; duration: planet.period; easing.type: Easing.InOutSine
            }
        }
    }

    Item {
        anchors.fill: parent
        visible: !gameLoader.active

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
            id: distantStar
            x: screen.width * 0.4; y: screen.height * 0.12
            width: 6 * screen.minRatio; height: width; radius: width / 2
            color: "white"
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 4; height: width; radius: width / 2
                color: Theme.whiteFaint
            }
            SequentialAnimation {
                running: screen.decorating
                loops: Animation.Infinite
                NumberAnimation { target: distantStar; property: "opacity"; to: 0.4; duration: 1200 }
                NumberAnimation { target: distantStar; property: "opacity"; to: 1; duration: 1200 }
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: Theme.spaceLarge(screen.minRatio)

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spaceMedium(screen.minRatio)
                Repeater {
                    model: 4
                    Rectangle {
                        id: seatCircle
                        required property int index
                        width: 70 * screen.minRatio; height: width; radius: width / 2
                        color: "#1a3a1a"
                        border.color: Theme.success; border.width: 3 * screen.minRatio
                        Text {
                            anchors.centerIn: parent
                            text: "✓"
                            color: Theme.online
                            font.pixelSize: 40 * screen.minRatio
                            font.bold: true
                        }
                        SequentialAnimation {
                            running: screen.decorating
                            loops: Animation.Infinite
                            NumberAnimation { target: seatCircle; property: "scale"; to: 1.1; duration: 500 }
                            NumberAnimation { target: seatCircle; property: "scale"; to: 1; duration: 500 }
                            PauseAnimation { duration: seatCircle.index * 200 }
                        }
                    }
                }
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Joueurs trouvés !")
                font.pixelSize: Theme.heading(screen.minRatio)
                font.bold: true
                color: Theme.gold
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Lancement de la partie...")
                font.pixelSize: Theme.subtitle(screen.minRatio)
                color: Theme.textSoft
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spaceSnug(screen.minRatio)
                Repeater {
                    model: 3
                    Rectangle {
                        id: dot
                        required property int index
                        width: 14 * screen.minRatio; height: width; radius: width / 2
                        color: Theme.gold
                        SequentialAnimation {
                            running: screen.decorating
                            loops: Animation.Infinite
                            PauseAnimation { duration: dot.index * 200 + 1 }
                            NumberAnimation { target: dot; property: "opacity"; to: 0.3; duration: 400 }
                            NumberAnimation { target: dot; property: "opacity"; to: 1; duration: 400 }
                            PauseAnimation { duration: (2 - dot.index) * 200 + 1 }
                        }
                    }
                }
            }
        }
    }

    Loader {
        id: gameLoader
        objectName: "gameLoader"
        anchors.fill: parent
        active: screen.gameActive
        onActiveChanged: if (active) source = screen.viewUrl
        onLoaded: screen.gameViewLoaded(item)
    }
}
