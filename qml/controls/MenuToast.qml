// The toast of the menus: a message in a rounded box over the screen, with
// accept and refuse buttons when it asks something. show() brings it up
// (fading in over fadeInDuration); with a duration it hides by itself that
// long after it was shown.
import QtQuick

Rectangle {
    id: toast

    property string text: ""
    property color textColor: "white"
    property real textSize: 24 * ratio
    property bool centredText: false
    // Wrapped and shrunk to fit the box (else one line, cut at the right).
    property bool fitText: centredText
    // Accept and refuse buttons at the right; a choice hides the toast.
    property bool choices: true
    // Milliseconds before the toast hides itself; 0 keeps it up.
    property int duration: 0
    property int fadeInDuration: 0
    // Whether show() while the toast is up starts its duration again.
    property bool restartWhileShown: true
    readonly property alias label: label
    readonly property real ratio: parent ? Theme.ratio(parent.width, parent.height, Theme.menuCanvas) : 1

    signal shown()
    signal acceptClicked()
    signal rejectClicked()

    // Returns false when the toast was already up and is left as it is.
    function show(): bool {
        if (visible && !restartWhileShown)
            return false
        if (!visible && fadeInDuration > 0) {
            opacity = 0
            fadeIn.restart()
        }
        visible = true
        if (duration > 0)
            hideTimer.restart()
        shown()
        return true
    }

    function open() {
        show()
    }

    function hide() {
        hideTimer.stop()
        fadeIn.stop()
        opacity = 1
        visible = false
    }

    width: parent ? parent.width * 0.5 : 0
    height: 90 * ratio
    x: parent ? (parent.width - width) / 2 : 0
    y: 20 * ratio
    z: 1000
    visible: false
    radius: Theme.corner(ratio)
    color: Theme.panel
    border.color: Theme.gold

    NumberAnimation {
        id: fadeIn
        target: toast; property: "opacity"
        from: 0; to: 1; duration: toast.fadeInDuration
    }

    Timer {
        id: hideTimer
        interval: toast.duration
        onTriggered: toast.hide()
    }

    Text {
        id: label
        objectName: "toastText"
        anchors.fill: parent
        anchors.leftMargin: (toast.centredText ? 8 : 20) * toast.ratio
        anchors.rightMargin: toast.choices ? buttons.width + 30 * toast.ratio : 8 * toast.ratio
        anchors.topMargin: 8 * toast.ratio
        anchors.bottomMargin: 8 * toast.ratio
        text: toast.text
        textFormat: Text.PlainText
        color: toast.textColor
        horizontalAlignment: toast.centredText ? Text.AlignHCenter : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        wrapMode: toast.fitText ? Text.WordWrap : Text.NoWrap
        fontSizeMode: toast.fitText ? Text.Fit : Text.FixedSize
        elide: toast.fitText ? Text.ElideNone : Text.ElideRight
        font.pixelSize: toast.textSize
    }

    Row {
        id: buttons
        visible: toast.choices
        anchors.right: parent.right
        anchors.rightMargin: Theme.space(toast.ratio)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceTight(toast.ratio)

        Repeater {
            model: [{ icon: "check", accept: true }, { icon: "cross-small", accept: false }]
            AppButton {
                id: choice
                required property var modelData
                width: 60 * toast.ratio
                height: width
                background: Rectangle {
                    radius: width / 2
                    color: choice.modelData.accept ? "#2e7d32" : "#c62828"
                }
                contentItem: Image {
                    source: "qrc:/resources/icons/" + choice.modelData.icon + ".svg"
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: width
                    sourceSize.height: height
                }
                onClicked: {
                    toast.hide()
                    if (choice.modelData.accept)
                        toast.acceptClicked()
                    else
                        toast.rejectClicked()
                }
            }
        }
    }
}
