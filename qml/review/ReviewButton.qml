// The small button of the review screens: a blue face, a gold rim, an
// outlined label.
import QtQuick

AppButton {
    id: button

    property real unit: 1
    property real textSize: 22 * unit

    implicitHeight: 56 * unit
    implicitWidth: Math.max(implicitHeight, contentItem.implicitWidth + 32 * unit)
    padding: 0
    scale: down ? 0.95 : 1.0
    opacity: enabled ? 1 : 0.45

    background: Rectangle {
        radius: 10 * button.unit
        border.color: Theme.gold
        border.width: Math.max(1, 2 * button.unit)
        gradient: Gradient {
            GradientStop { position: 0.0; color: button.down ? "#0088cc" : button.hovered ? "#00a5ea" : "#0099dd" }
            GradientStop { position: 1.0; color: button.down ? "#004477" : "#0077bb" }
        }
    }
    contentItem: Text {
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Math.max(1, button.textSize)
        font.bold: true
        color: "white"
        style: Text.Outline
        styleColor: "black"
    }
}
