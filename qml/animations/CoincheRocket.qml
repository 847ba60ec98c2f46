// The coinche rocket: it takes off from the coincher's side of the table and
// spirals one and a half turns into the centre, tightening toward the end,
// leaving grey puffs of smoke behind. It covers the table area.
import QtQuick

Item {
    id: rocket
    objectName: "coincheRocket"

    // Where the rocket took off: 0 south, 1 west, 2 north, 3 east.
    property int side: 0
    // Flight time in ms; the progress advances 0.00533 every 16 ms.
    readonly property real stepProgress: 0.00533
    readonly property int stepMs: 16
    readonly property int flightMs: Math.ceil(1 / stepProgress) * stepMs
    property real elapsedMs: 0
    readonly property real progress: Math.min(1, stepProgress * elapsedMs / stepMs)
    readonly property bool flying: flight.running
    readonly property alias picture: picture

    readonly property real centerX: width / 2
    readonly property real centerY: height / 2
    readonly property point startPoint: [Qt.point(centerX, 0.95 * height), Qt.point(0.05 * width, centerY),
                                         Qt.point(centerX, 0.05 * height), Qt.point(0.95 * width, centerY)][side]
    readonly property real startAngle: [Math.PI / 2, Math.PI, -Math.PI / 2, 0][side]
    readonly property real startRadius: Math.hypot(startPoint.x - centerX, startPoint.y - centerY)
    readonly property point position: pointAt(progress)

    readonly property bool canAnimate: (parent ? parent.visible : false) && AppState.active
                                       && Window.visibility !== Window.Hidden
                                       && Window.visibility !== Window.Minimized

    // The rocket reached the centre.
    signal landed()

    property int ticksDone: 0
    property int nextPuff: 0

    function pointAt(p: real): point {
        const a = startAngle + 1.5 * 2 * Math.PI * p
        const r = startRadius * (1 - p * p)
        return Qt.point(centerX + r * Math.cos(a), centerY + r * Math.sin(a))
    }

    function launch(fromSide: int) {
        halt()
        if (!canAnimate)
            return
        side = fromSide
        elapsedMs = 0
        ticksDone = 0
        picture.visible = true
        flight.start()
    }

    function halt() {
        flight.stop()
        picture.visible = false
        for (let i = 0; i < smoke.count; ++i)
            (smoke.itemAt(i) as SmokePuff).clear()
    }

    // A puff every other tick after the second, where the rocket was on the
    // tick before.
    function laySmoke() {
        const ticks = Math.floor(elapsedMs / stepMs)
        while (ticksDone < ticks) {
            ++ticksDone
            if (ticksDone > 2 && ticksDone % 2 === 0) {
                const at = pointAt(Math.min(1, (ticksDone - 1) * stepProgress))
                const puff = smoke.itemAt(nextPuff) as SmokePuff
                nextPuff = (nextPuff + 1) % smoke.count
                puff.puff(at.x - 0.0225 * width, at.y - 0.0225 * height, width)
            }
        }
    }

    onElapsedMsChanged: {
        if (flight.running)
            laySmoke()
    }

    onCanAnimateChanged: {
        if (!canAnimate)
            halt()
    }

    NumberAnimation {
        id: flight
        target: rocket
        property: "elapsedMs"
        from: 0
        to: rocket.flightMs
        duration: rocket.flightMs
        onFinished: {
            picture.visible = false
            rocket.landed()
        }
    }

    // A puff lives at most 1500 ms and one is laid every 32 ms.
    Repeater {
        id: smoke
        model: 48
        delegate: SmokePuff {}
    }

    AnimatedImage {
        id: picture
        objectName: "rocketPicture"
        readonly property point ahead: rocket.pointAt(Math.min(rocket.progress + 0.01, 1))
        width: 0.20 * rocket.width
        height: 0.25 * rocket.height
        x: rocket.position.x - width / 2
        y: rocket.position.y - height / 2
        rotation: rocket.progress === 0
                  ? (rocket.startAngle + Math.PI / 2) * 180 / Math.PI + 90
                  : Math.atan2(ahead.y - rocket.position.y, ahead.x - rocket.position.x) * 180 / Math.PI + 90
        source: "qrc:/resources/animations/Rocket.gif"
        fillMode: Image.PreserveAspectFit
        visible: false
        playing: visible && rocket.canAnimate
    }
}
