// A word shown over the table while a flag of the game is set: it fades and
// grows in when the flag rises and vanishes at once when it drops.
import QtQuick

Item {
    id: flagText

    property bool shown: false
    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property alias styleColor: label.styleColor
    property int fadeMs: 800
    property int fadeEasing: Easing.InOutQuad
    property real fromScale: 0.8
    property int scaleMs: 600
    property int scaleEasing: Easing.OutCubic
    readonly property alias label: label

    readonly property bool canAnimate: (parent ? parent.visible : false) && AppState.active
                                       && Window.visibility !== Window.Hidden
                                       && Window.visibility !== Window.Minimized

    function enter() {
        entrance.stop()
        if (!canAnimate) {
            label.opacity = 1
            label.scale = 1
            return
        }
        label.opacity = 0
        label.scale = fromScale
        entrance.start()
    }

    visible: shown
    // A flag already set when the table opens shows at once.
    Component.onCompleted: {
        if (shown)
            enter()
    }
    onShownChanged: {
        if (shown)
            enter()
        else
            entrance.stop()
    }
    onCanAnimateChanged: {
        if (!canAnimate && entrance.running)
            entrance.complete()
    }

    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        style: Text.Outline
        opacity: 0
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation { target: label; property: "opacity"; from: 0; to: 1; duration: flagText.fadeMs; easing.type: flagText.fadeEasing }
        NumberAnimation { target: label; property: "scale"; from: flagText.fromScale; to: 1; duration: flagText.scaleMs; easing.type: flagText.scaleEasing }
    }
}
