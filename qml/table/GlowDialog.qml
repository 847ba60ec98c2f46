// The frame of the table's big announcements: a dark backdrop that keeps
// every click from the table, and a dialog that fades in, grows with a
// slight overshoot and is ringed by a softly pulsing outline.
import QtQuick

Item {
    id: dialog

    property color backdropColor: "#CC000000"
    property color frameColor: Theme.gold
    property real dialogWidth: width * 0.75
    property real dialogHeight: height * 0.85
    // The view's scale unit.
    property real unit: 1
    default property alias content: body.data
    // Items drawn over the whole view, above the dialog.
    property alias overlay: overlayLayer.data
    readonly property alias body: body

    anchors.fill: parent
    opacity: 0

    Component.onCompleted: fadeIn.start()

    NumberAnimation {
        id: fadeIn
        target: dialog
        property: "opacity"
        from: 0
        to: 1
        duration: Theme.durationMedium
        easing.type: Easing.OutCubic
    }

    Rectangle {
        anchors.fill: parent
        color: dialog.backdropColor

        // Swallows every press, click and hover meant for the table.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            preventStealing: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: frame
        anchors.centerIn: parent
        width: dialog.dialogWidth
        height: dialog.dialogHeight
        radius: 20 * dialog.unit
        color: Theme.panelDeep
        border.width: 4 * dialog.unit
        border.color: dialog.frameColor
        scale: 0.7

        Component.onCompleted: grow.start()

        NumberAnimation {
            id: grow
            target: frame
            property: "scale"
            from: 0.7
            to: 1.0
            duration: Theme.durationLong
            easing.type: Easing.OutBack
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -4 * dialog.unit
            radius: frame.radius + 4 * dialog.unit
            color: "transparent"
            border.width: 2 * dialog.unit
            border.color: dialog.frameColor

            SequentialAnimation on opacity {
                running: dialog.visible && AppState.active
                loops: Animation.Infinite
                NumberAnimation { from: 0.3; to: 0.8; duration: 1000 }
                NumberAnimation { to: 0.3; duration: 1000 }
            }
        }

        Item {
            id: body
            anchors.fill: parent
        }
    }

    Item {
        id: overlayLayer
        anchors.fill: parent
    }
}
