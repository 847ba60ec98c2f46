// One spark of a comet's impact: it waits a random moment, then flies out
// from a ring around the impact point, shrinking and fading.
import QtQuick

Rectangle {
    id: spark

    property real centerX: 0
    property real centerY: 0
    property real unit: 1
    // Direction before the random offset, in radians.
    property real angle: 0

    property real startX: 0
    property real startY: 0
    property real endX: 0
    property real endY: 0
    property int delay: 0

    function reset() {
        motion.stop()
        visible = false
        const a = angle + (Math.random() * 0.5 - 0.25)
        const from = 20 + Math.random() * 15
        const to = 35 + Math.random() * 45
        const side = (2.5 + Math.random() * 3.5) * unit
        width = side
        startX = centerX + Math.cos(a) * from * unit - side / 2
        startY = centerY + Math.sin(a) * from * unit - side / 2
        endX = centerX + Math.cos(a) * to * unit - side / 2
        endY = centerY + Math.sin(a) * to * unit - side / 2
        delay = Math.round(Math.random() * 300)
        x = startX
        y = startY
        opacity = 0
        scale = 1.3
    }

    function launch() {
        visible = true
        motion.restart()
    }

    function halt() {
        motion.stop()
        visible = false
    }

    height: width
    radius: width / 2
    visible: false
    opacity: 0

    SequentialAnimation {
        id: motion
        PauseAnimation { duration: spark.delay }
        ParallelAnimation {
            NumberAnimation {
                target: spark; property: "x"; from: spark.startX; to: spark.endX
                duration: 700; easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: spark; property: "y"; from: spark.startY; to: spark.endY
                duration: 700; easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: spark; property: "scale"; from: 1.3; to: 0.2
                duration: 700; easing.type: Easing.OutQuad
            }
            SequentialAnimation {
                NumberAnimation { target: spark; property: "opacity"; from: 0; to: 1; duration: 60 }
                NumberAnimation {
                    target: spark; property: "opacity"; from: 1; to: 0
                    duration: 640; easing.type: Easing.InQuad
                }
            }
        }
    }
}
