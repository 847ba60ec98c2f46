// The avatar chooser's banner button and its attention animation: a sheen
// crossing the button and a sparkle popping at its corner every few seconds.
import QtQuick

Rectangle {
    id: button

    radius: 16
    border.color: "#AA7700"
    border.width: 2
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#FFE066" }
        GradientStop { position: 1.0; color: "#CC9900" }
    }

    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            id: sheen
            width: parent.width * 0.25
            height: parent.height * 2
            y: -parent.height / 2
            x: -width * 2
            rotation: 25
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#00ffffff" }
                GradientStop { position: 0.5; color: "#aaffffff" }
                GradientStop { position: 1.0; color: "#00ffffff" }
            }
        }
    }

    Text {
        id: sparkle
        text: "✦"
        color: "white"
        font.pixelSize: button.height * 0.34
        x: button.width - width * 0.6
        y: -height * 0.4
        opacity: 0
        scale: 0.3
    }

    SequentialAnimation {
        running: true
        loops: Animation.Infinite
        PauseAnimation { duration: 3680 }
        ParallelAnimation {
            NumberAnimation {
                target: sheen; property: "x"
                from: -sheen.width * 2; to: button.width + sheen.width
                duration: 520; easing.type: Easing.InOutQuad
            }
            SequentialAnimation {
                PauseAnimation { duration: 380 }
                NumberAnimation { target: sparkle; property: "opacity"; from: 0; to: 1; duration: 140 }
            }
        }
        PropertyAction { target: sheen; property: "x"; value: -sheen.width * 2 }
        NumberAnimation { target: sparkle; property: "scale"; from: 0.3; to: 1; duration: 200; easing.type: Easing.OutBack }
        PauseAnimation { duration: 80 }
        ParallelAnimation {
            NumberAnimation { target: sparkle; property: "opacity"; to: 0; duration: 400 }
            NumberAnimation { target: sparkle; property: "scale"; to: 1.5; duration: 400 }
        }
        PropertyAction { target: sparkle; property: "scale"; value: 0.3 }
    }
}
