// A button of the settings screen: gold with dark text by default, or any
// fill, border and text colour.
import QtQuick

AppButton {
    id: button

    property color fill: Theme.gold
    property color borderColor: fill
    property color textColor: "#2a2a2a"
    property real textSize: 26 * ratio
    property bool boldText: true
    property real ratio: 1

    background: Rectangle {
        radius: Theme.cornerSmall(button.ratio)
        color: button.down ? Qt.darker(button.fill, 1.25) : button.hovered ? Qt.lighter(button.fill, 1.1) : button.fill
        border.color: button.borderColor
        border.width: 2
    }
    contentItem: Text {
        text: button.text
        color: button.textColor
        font.pixelSize: button.textSize
        font.bold: button.boldText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
    }
}
