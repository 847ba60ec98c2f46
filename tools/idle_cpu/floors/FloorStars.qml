// The starry background as the menus describe it, and nothing else: a
// coloured fill and 80 white dots twinkling with plain property animations.
import QtQuick

Rectangle {
    id: sky

    property int starCount: 80
    property real minRatio: 1.0

    color: "#0a0a2e"

    Repeater {
        model: sky.starCount

        Rectangle {
            id: star

            readonly property int delay: Math.floor(Math.random() * 2000)
            readonly property int brighten: 1000 + Math.random() * 1000
            readonly property int dim: 1000 + Math.random() * 1000
            readonly property real side: (1 + Math.random() * 2) * sky.minRatio

            x: Math.random() * sky.width
            y: Math.random() * sky.height
            width: side
            height: side
            radius: side / 2
            color: "white"
            opacity: 0.3

            SequentialAnimation {
                running: true
                loops: Animation.Infinite
                PauseAnimation { duration: star.delay }
                NumberAnimation { target: star; property: "opacity"; to: 0.8; duration: star.brighten }
                NumberAnimation { target: star; property: "opacity"; to: 0.3; duration: star.dim }
            }
        }
    }
}
