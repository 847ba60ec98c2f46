// A mote of light in the saucer's beam: after a random wait it slides from
// the top of the beam to the bottom, fading in and out, and starts over.
import QtQuick

Rectangle {
    id: mote

    // The beam: a trapezoid as wide as topWidth at its top edge and
    // bottomWidth at its bottom edge, centred in the item.
    property Item beam: null
    property real topWidth: 0
    property real bottomWidth: 0
    property real unit: 1
    property bool active: false
    // Where across the beam it slides, as a fraction of the half width.
    property real across: Math.random() * 1.6 - 0.8
    // 0 at the top of the beam, 1 at the bottom.
    property real travel: 0
    readonly property real depth: beam ? travel * Math.max(0, beam.height - height) : 0

    function cycle() {
        wait.duration = Math.round(Math.random() * 600)
        slide.duration = 1200 + Math.round(Math.random() * 800)
        travel = 0
        opacity = 0
        run.restart()
    }

    width: (3 + Math.random() * 4) * unit
    height: width
    radius: width / 2
    color: Qt.rgba(0.7 + Math.random() * 0.3, 1, 1, 0.8)
    opacity: 0
    readonly property real halfWidth: beam && beam.height > 0
                                      ? (topWidth + (bottomWidth - topWidth) * depth / beam.height) / 2 : 0
    x: beam ? beam.width / 2 + across * halfWidth - width / 2 : 0
    y: depth

    onActiveChanged: {
        if (active) {
            cycle()
        } else {
            run.stop()
            opacity = 0
        }
    }

    SequentialAnimation {
        id: run
        PauseAnimation { id: wait; duration: 0 }
        ParallelAnimation {
            NumberAnimation { id: slide; target: mote; property: "travel"; from: 0; to: 1; duration: 1200 }
            SequentialAnimation {
                NumberAnimation { target: mote; property: "opacity"; from: 0; to: 1; duration: 150 }
                PauseAnimation { duration: Math.max(0, slide.duration - 300) }
                NumberAnimation { target: mote; property: "opacity"; from: 1; to: 0; duration: 150 }
            }
        }
        onFinished: {
            if (mote.active)
                mote.cycle()
        }
    }
}
