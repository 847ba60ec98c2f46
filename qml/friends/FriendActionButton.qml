// A 120 x 50 coloured button of the friends screen.
import QtQuick

AppButton {
    id: button

    property color fill: Theme.panel
    property color borderColor: "transparent"
    property color textColor: "white"
    property real ratio: 1

    width: 120 * ratio
    height: 50 * ratio
    background: Rectangle {
        radius: Theme.cornerTight(button.ratio)
        color: button.down ? Qt.darker(button.fill, 1.3) : button.hovered ? Qt.lighter(button.fill, 1.2) : button.fill
        border.color: button.borderColor
        border.width: 2 * button.ratio
    }
    contentItem: Text {
        text: button.text
        color: button.textColor
        font.pixelSize: Theme.body(button.ratio)
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
    }
}
