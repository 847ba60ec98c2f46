// A coloured button of the sign-in screens with its white bold label.
import QtQuick

AppButton {
    id: button

    property real ratio: 1.0
    property color normalColor: "#00cc00"
    property color hoverColor: "#00dd00"
    property color pressedColor: "#00aa00"
    property color borderColor: "#FFD700"
    property int borderWidth: 2
    property real fontSize: 40 * ratio
    property color textColor: "white"

    opacity: enabled ? 1 : 0.4

    background: Rectangle {
        radius: 12 * button.ratio
        color: button.down ? button.pressedColor : (button.hovered ? button.hoverColor : button.normalColor)
        border.color: button.borderColor
        border.width: button.borderWidth
    }

    contentItem: Text {
        text: button.text
        font.pixelSize: button.fontSize
        font.bold: true
        color: button.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
