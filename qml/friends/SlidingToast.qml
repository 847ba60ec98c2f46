// A question toast that slides down from the top edge of the window's
// content: a message, an accept and a refuse button. Hidden, it rests just
// above the top edge; left alone it slides back up after autoHideInterval
// without answering.
import QtQuick

Rectangle {
    id: toast

    property string message: ""
    property real messageSize: 40 * minRatio
    property real widthFraction: 0.6
    property int autoHideInterval: 10000
    readonly property real parentWidth: parent ? parent.width : 0
    readonly property real parentHeight: parent ? parent.height : 0
    readonly property real minRatio: Math.min(parentWidth / 1920, parentHeight / 1080)
    readonly property real targetY: 0.01 * parentHeight
    // On a window taller than wide the landscape fractions give an
    // unreadable text and thin buttons: the toast takes nearly the whole
    // width, its text at least a fifth of its height on up to two lines,
    // and its buttons are square.
    readonly property bool upright: parentHeight > parentWidth
    readonly property real buttonWidth: upright ? 0.5 * height : 0.08 * width
    readonly property real buttonHeight: upright ? 0.5 * height : 0.65 * height
    readonly property alias autoHideTimer: autoHideTimer
    readonly property alias acceptButton: acceptButton
    readonly property alias refuseButton: refuseButton

    signal acceptClicked()
    signal refuseClicked()

    // Slides in from above the edge, again when already shown, and starts
    // the auto-hide time afresh.
    function slideIn() {
        slideOutAnimation.stop()
        y = -height
        visible = true
        slideInAnimation.restart()
        autoHideTimer.restart()
    }

    function slideOut() {
        autoHideTimer.stop()
        slideInAnimation.stop()
        if (visible)
            slideOutAnimation.restart()
    }

    width: (upright ? 0.94 : widthFraction) * parentWidth
    height: 0.09 * parentHeight
    x: (parentWidth - width) / 2
    y: -height
    z: 2000
    visible: false
    color: "#8EEDF5"
    radius: Theme.cornerWide(minRatio)
    border.color: "white"
    border.width: 1

    NumberAnimation {
        id: slideInAnimation
        target: toast
        property: "y"
        to: toast.targetY
        duration: Theme.durationLong
        easing.type: Easing.OutBack
    }

    SequentialAnimation {
        id: slideOutAnimation
        NumberAnimation {
            target: toast
            property: "y"
            to: -toast.height
            duration: Theme.durationMedium
            easing.type: Easing.InQuad
        }
        PropertyAction {
            target: toast
            property: "visible"
            value: false
        }
    }

    Timer {
        id: autoHideTimer
        interval: toast.autoHideInterval
        onTriggered: toast.slideOut()
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 0.03 * toast.width

        Text {
            id: label
            objectName: "toastMessage"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth,
                            toast.width - 2 * toast.buttonWidth - 4 * content.spacing)
            text: toast.message
            textFormat: Text.PlainText
            wrapMode: toast.upright ? Text.WordWrap : Text.NoWrap
            maximumLineCount: toast.upright ? 2 : 1
            elide: Text.ElideRight
            color: "black"
            font.bold: true
            font.pixelSize: toast.upright ? Math.max(toast.messageSize, 0.2 * toast.height) : toast.messageSize
        }

        ToastChoiceButton {
            id: acceptButton
            objectName: "toastAccept"
            anchors.verticalCenter: parent.verticalCenter
            width: toast.buttonWidth
            height: toast.buttonHeight
            fill: "#25BA31"
            iconName: "check"
            onClicked: {
                toast.slideOut()
                toast.acceptClicked()
            }
        }

        ToastChoiceButton {
            id: refuseButton
            objectName: "toastRefuse"
            anchors.verticalCenter: parent.verticalCenter
            width: toast.buttonWidth
            height: toast.buttonHeight
            fill: "#BA3125"
            iconName: "cross-small"
            onClicked: {
                toast.slideOut()
                toast.refuseClicked()
            }
        }
    }
}
