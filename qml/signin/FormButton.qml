// A coloured button of the sign-in screens with its white bold label.
import QtQuick

AppButton {
    id: button

    property real ratio: 1.0
    property color normalColor: Theme.success
    property color hoverColor: "#00dd00"
    property color pressedColor: "#00aa00"
    property color borderColor: Theme.gold
    property int borderWidth: 2
    property real fontSize: 40 * ratio
    property color textColor: "white"

    // Qt Quick reports as hovered whatever comes to lie under a cursor that
    // has not moved (a screen sliding in under it): the hover colour waits
    // for the pointer to move over the button.
    property point firstHoverPosition: Qt.point(-1, -1)
    property bool pointerMoved: false
    readonly property bool hoverShown: hovered && pointerMoved

    opacity: enabled ? 1 : 0.4

    HoverHandler {
        id: hoverWatch
        onHoveredChanged: {
            if (hovered && button.firstHoverPosition.x < 0)
                button.firstHoverPosition = point.scenePosition
        }
        onPointChanged: {
            if (hovered && button.firstHoverPosition.x >= 0 && !button.pointerMoved
                    && (point.scenePosition.x !== button.firstHoverPosition.x
                        || point.scenePosition.y !== button.firstHoverPosition.y))
                button.pointerMoved = true
        }
    }

    background: Rectangle {
        objectName: "buttonFace"
        radius: Theme.corner(button.ratio)
        color: button.down ? button.pressedColor : (button.hoverShown ? button.hoverColor : button.normalColor)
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
