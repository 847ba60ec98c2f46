// A standard button of the table (click sound included) drawn as a coloured
// rounded box with a border, an optional icon and an optional label.
import QtQuick

AppButton {
    id: button

    property color baseColor: "#0099ff"
    property color hoverColor: baseColor
    property color pressedColor: baseColor
    property color disabledColor: Theme.disabledFill
    property color borderColor: Theme.gold
    property color disabledBorderColor: "#555555"
    property int borderWidth: 1
    property real radius: 5
    property url iconSource
    property real iconInset: 0.2
    property real iconOpacity: 1.0
    property color textColor: "white"
    property color disabledTextColor: "#666666"
    property real textSize: 12
    property string fontFamily: Theme.fontFamily

    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    padding: 0

    background: Rectangle {
        radius: button.radius
        color: !button.enabled ? button.disabledColor
             : button.down ? button.pressedColor
             : button.hovered ? button.hoverColor : button.baseColor
        border.width: button.borderWidth
        border.color: button.enabled ? button.borderColor : button.disabledBorderColor
    }

    contentItem: Item {
        Image {
            anchors.fill: parent
            anchors.margins: Math.min(parent.width, parent.height) * button.iconInset
            visible: String(button.iconSource) !== ""
            source: button.iconSource
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            opacity: button.iconOpacity
        }

        Text {
            anchors.fill: parent
            // Fitted text keeps a little room from the button's sides.
            anchors.leftMargin: 0.06 * parent.width
            anchors.rightMargin: 0.06 * parent.width
            visible: button.text !== ""
            text: button.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: button.fontFamily
            font.pixelSize: Math.max(1, button.textSize)
            font.bold: true
            color: button.enabled ? button.textColor : button.disabledTextColor
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
        }
    }
}
