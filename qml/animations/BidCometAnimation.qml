// A comet that carries a bid to its seat: a golden head flies in from beyond
// the top-right corner, accelerating into the plate, and bursts into a flash
// and sparks. It covers the view it is laid over and shows only while it
// flies.
import QtQuick

Item {
    id: comet
    objectName: "bidComet"

    // Impact point, in the coordinates of the item the comet covers.
    property real targetX: 0
    property real targetY: 0
    // Size unit of the head, the flash and the sparks.
    property real minRatio: Math.min(width, height) / 800

    readonly property int flightMs: 400
    readonly property int sparkPhaseMs: 900
    readonly property int sparkCount: 14
    readonly property bool running: sequence.running
    readonly property alias head: head
    readonly property alias flash: flash

    // Nothing plays while the view is hidden or the application is not in
    // the foreground; a comet in flight then simply ends.
    readonly property bool canAnimate: (parent ? parent.visible : false) && AppState.active
                                       && Window.visibility !== Window.Hidden
                                       && Window.visibility !== Window.Minimized

    signal impact()
    signal finished()

    property real startX: 0
    property real startY: 0

    function start() {
        sequence.stop()
        if (!canAnimate) {
            end()
            return
        }
        startX = width + 30
        startY = -30
        head.rotation = Math.atan2(targetY - startY, targetX - startX) * 180 / Math.PI
        head.centerX = startX
        head.centerY = startY
        head.opacity = 0
        head.visible = true
        flash.width = 0
        flash.opacity = 0
        for (let i = 0; i < sparks.count; ++i)
            (sparks.itemAt(i) as CometSpark).reset()
        visible = true
        sequence.start()
    }

    function strike() {
        head.visible = false
        for (let i = 0; i < sparks.count; ++i)
            (sparks.itemAt(i) as CometSpark).launch()
        comet.impact()
    }

    function end() {
        sequence.stop()
        for (let i = 0; i < sparks.count; ++i)
            (sparks.itemAt(i) as CometSpark).halt()
        visible = false
        comet.finished()
    }

    onCanAnimateChanged: {
        if (!canAnimate && sequence.running)
            end()
    }

    visible: false

    SequentialAnimation {
        id: sequence

        ParallelAnimation {
            NumberAnimation {
                target: head; property: "opacity"; from: 0; to: 1
                duration: 60; easing.type: Easing.OutQuad
            }
            NumberAnimation {
                target: head; property: "centerX"; from: comet.startX; to: comet.targetX
                duration: comet.flightMs; easing.type: Easing.InCubic
            }
            NumberAnimation {
                target: head; property: "centerY"; from: comet.startY; to: comet.targetY
                duration: comet.flightMs; easing.type: Easing.InCubic
            }
        }
        ScriptAction { script: comet.strike() }
        ParallelAnimation {
            NumberAnimation {
                target: flash; property: "width"; from: 0; to: 50 * comet.minRatio
                duration: 120; easing.type: Easing.OutQuad
            }
            NumberAnimation {
                target: flash; property: "opacity"; from: 0.9; to: 0
                duration: 250; easing.type: Easing.OutQuad
            }
            PauseAnimation { duration: comet.sparkPhaseMs }
        }
        onFinished: comet.end()
    }

    // The head: a bar brightening toward its front, a gold dot in a halo at
    // the front; centred on (centerX, centerY) and turned toward the target.
    Item {
        id: head
        objectName: "cometHead"
        property real centerX: 0
        property real centerY: 0
        width: 140 * comet.minRatio
        height: 6 * comet.minRatio
        x: centerX - width / 2
        y: centerY - height / 2

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#00FFD700" }
                GradientStop { position: 0.3; color: "#30FFD700" }
                GradientStop { position: 0.7; color: "#AAFFD700" }
                GradientStop { position: 1.0; color: "white" }
            }
        }
        Rectangle {
            readonly property real side: 25 * comet.minRatio
            x: parent.width - side / 2
            y: (parent.height - side) / 2
            width: side
            height: side
            radius: side / 2
            color: "#40FFD700"
        }
        Rectangle {
            readonly property real side: 10 * comet.minRatio
            x: parent.width - side / 2
            y: (parent.height - side) / 2
            width: side
            height: side
            radius: side / 2
            color: Theme.gold
        }
    }

    Rectangle {
        id: flash
        objectName: "cometFlash"
        x: comet.targetX - width / 2
        y: comet.targetY - height / 2
        width: 0
        height: width
        radius: width / 2
        color: Theme.gold
        opacity: 0
    }

    Repeater {
        id: sparks
        model: comet.sparkCount
        delegate: CometSpark {
            required property int index
            centerX: comet.targetX
            centerY: comet.targetY
            unit: comet.minRatio
            angle: index / comet.sparkCount * 2 * Math.PI
            color: ["white", Theme.gold, "#FFA500"][index % 3]
        }
    }
}
