// One particle or spark of an explosion: it flies out from the centre along
// its angle at a random speed, shrinking (particles) and fading.
import QtQuick

Rectangle {
    id: particle

    property Item area: null
    property bool isSpark: false
    // Direction in radians; sparks add a random 0..angleJitter.
    property real angle: 0
    property real angleJitter: 0
    property real minSpeed: 0.3
    property real maxSpeed: 0.7
    property real minSize: 8
    property real maxSize: 20

    property real startX: 0
    property real startY: 0
    property real endX: 0
    property real endY: 0

    function reset() {
        motion.stop()
        sparkMotion.stop()
        const w = area ? area.width : 0
        const h = area ? area.height : 0
        const a = angle + Math.random() * angleJitter
        const speed = minSpeed + Math.random() * (maxSpeed - minSpeed)
        const side = minSize + Math.random() * (maxSize - minSize)
        width = side
        startX = (w - side) / 2
        startY = (h - side) / 2
        endX = startX + Math.cos(a) * w * speed
        endY = startY + Math.sin(a) * h * speed
        x = startX
        y = startY
        opacity = 0
        scale = isSpark ? 1 : 1.5
        visible = true
    }

    function launch() {
        if (isSpark)
            sparkMotion.restart()
        else
            motion.restart()
    }

    function halt() {
        motion.stop()
        sparkMotion.stop()
        visible = false
    }

    height: width
    radius: width / 2
    opacity: 0

    ParallelAnimation {
        id: motion
        NumberAnimation { target: particle; property: "x"; from: particle.startX; to: particle.endX; duration: 700; easing.type: Easing.OutQuad }
        NumberAnimation { target: particle; property: "y"; from: particle.startY; to: particle.endY; duration: 700; easing.type: Easing.OutQuad }
        NumberAnimation { target: particle; property: "scale"; from: 1.5; to: 0.3; duration: 700 }
        SequentialAnimation {
            NumberAnimation { target: particle; property: "opacity"; from: 0; to: 1; duration: 100 }
            NumberAnimation { target: particle; property: "opacity"; from: 1; to: 0; duration: 600; easing.type: Easing.InQuad }
        }
    }

    ParallelAnimation {
        id: sparkMotion
        NumberAnimation { target: particle; property: "x"; from: particle.startX; to: particle.endX; duration: 500; easing.type: Easing.OutQuad }
        NumberAnimation { target: particle; property: "y"; from: particle.startY; to: particle.endY; duration: 500; easing.type: Easing.OutQuad }
        SequentialAnimation {
            PauseAnimation { duration: 50 }
            NumberAnimation { target: particle; property: "opacity"; from: 0; to: 1; duration: 80 }
            NumberAnimation { target: particle; property: "opacity"; from: 1; to: 0; duration: 370 }
        }
    }
}
