// A shooting star flown once by start(); it removes itself afterwards.
import QtQuick

Item {
    id: star

    property real startX: 0
    property real startY: 0
    property real minRatio: 1.0
    property real starWidth: 200
    property real starHeight: 4
    property real starRotation: 45
    property real travelDistance: 500 * minRatio

    readonly property real angle: starRotation * Math.PI / 180

    function start() {
        flight.start()
    }

    x: startX
    y: startY
    width: starWidth
    height: starHeight
    rotation: starRotation
    opacity: 0

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.whiteClear }
            GradientStop { position: 0.3; color: Theme.whiteFaint }
            GradientStop { position: 0.7; color: "#ccffffff" }
            GradientStop { position: 1.0; color: "white" }
        }
    }

    Rectangle {
        id: head
        width: 8 * star.minRatio
        height: width
        radius: width / 2
        color: "white"
        anchors.verticalCenter: parent.verticalCenter
        x: parent.width - width / 2

        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 2
            height: width
            radius: width / 2
            color: "transparent"
            border.color: "#80ffffff"
            border.width: 1
        }
    }

    ParallelAnimation {
        id: flight
        SequentialAnimation {
            NumberAnimation { target: star; property: "opacity"; to: 1; duration: 200; easing.type: Easing.OutQuad }
            PauseAnimation { duration: 500 }
            NumberAnimation { target: star; property: "opacity"; to: 0; duration: 300; easing.type: Easing.InQuad }
        }
        NumberAnimation {
            target: star; property: "x"; duration: 1000
            to: star.startX + Math.cos(star.angle) * star.travelDistance
        }
        NumberAnimation {
            target: star; property: "y"; duration: 1000
            to: star.startY + Math.sin(star.angle) * star.travelDistance
        }
        onFinished: star.destroy()
    }
}
