// A grey puff of the rocket's smoke: it swells and fades, then hides.
import QtQuick

Rectangle {
    id: puff

    function puff(atX: real, atY: real, areaWidth: real) {
        fade.stop()
        const grey = () => 0.6 + Math.random() * 0.2
        color = Qt.rgba(grey(), grey(), grey(), 1)
        width = (0.02 + Math.random() * 0.025) * areaWidth
        x = atX
        y = atY
        fade.duration = 1000 + Math.round(Math.random() * 500)
        visible = true
        fade.restart()
    }

    function clear() {
        fade.stop()
        visible = false
    }

    height: width
    radius: width / 2
    visible: false
    opacity: 0.7

    ParallelAnimation {
        id: fade
        property int duration: 1000
        NumberAnimation { target: puff; property: "opacity"; from: 0.7; to: 0; duration: fade.duration; easing.type: Easing.OutQuad }
        NumberAnimation { target: puff; property: "scale"; from: 1; to: 1.8; duration: fade.duration; easing.type: Easing.OutQuad }
        onFinished: puff.visible = false
    }
}
