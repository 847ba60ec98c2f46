// Two golden rings that swell out of an avatar and fade, once each time the
// seat is called to bid; the second follows the first 400 ms later. A start
// delay lets the rings wait for the previous bid's comet to land.
import QtQuick

Item {
    id: wave
    objectName: "bidWave"

    property bool active: false
    // Corner radius of the rings, the avatar's own.
    property real waveRadius: 5
    property int startDelay: 0
    readonly property bool running: rings.running || delayTimer.running

    readonly property alias ring1: ring1
    readonly property alias ring2: ring2

    // Emitted when a delayed start happens.
    signal delayConsumed()

    readonly property bool canAnimate: visible && AppState.active
                                       && Window.visibility !== Window.Hidden
                                       && Window.visibility !== Window.Minimized

    function reset() {
        delayTimer.stop()
        rings.stop()
        for (const ring of [ring1, ring2]) {
            ring.scale = 1
            ring.opacity = 0
        }
    }

    function begin() {
        if (canAnimate)
            rings.restart()
    }

    onActiveChanged: {
        reset()
        if (!active)
            return
        if (startDelay > 0)
            delayTimer.restart()
        else
            begin()
    }

    // Rings stop when nothing can be seen; a pending delay still runs out,
    // so that its signal is not lost.
    onCanAnimateChanged: {
        if (!canAnimate && rings.running) {
            rings.stop()
            ring1.opacity = 0
            ring2.opacity = 0
        }
    }

    Timer {
        id: delayTimer
        interval: Math.max(1, wave.startDelay)
        onTriggered: {
            wave.begin()
            wave.delayConsumed()
        }
    }

    component Ring: Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: Theme.gold
        radius: wave.waveRadius
        opacity: 0
    }

    Ring { id: ring1; objectName: "bidWaveRing1" }
    Ring { id: ring2; objectName: "bidWaveRing2" }

    ParallelAnimation {
        id: rings
        ParallelAnimation {
            NumberAnimation {
                target: ring1; property: "scale"; from: 1; to: 1.9
                duration: 900; easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: ring1; property: "opacity"; from: 0.55; to: 0
                duration: 900; easing.type: Easing.OutCubic
            }
        }
        SequentialAnimation {
            PauseAnimation { duration: 400 }
            ParallelAnimation {
                NumberAnimation {
                    target: ring2; property: "scale"; from: 1; to: 1.9
                    duration: 900; easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: ring2; property: "opacity"; from: 0.55; to: 0
                    duration: 900; easing.type: Easing.OutCubic
                }
            }
        }
    }
}
