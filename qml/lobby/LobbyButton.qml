// A button of the lobby screens: a coloured rounded box, its colour darker
// when pressed and lighter under the mouse, with an optional icon before the
// label.
import QtQuick

AppButton {
    id: button

    property color baseColor: "#c62828"
    property color hoverColor: Qt.lighter(baseColor, 1.15)
    property color pressedColor: Qt.darker(baseColor, 1.2)
    property color disabledColor: Theme.disabledFill
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 15
    property string iconName: ""
    property real iconSize: 40
    property real textSize: 36
    property color textColor: "white"
    property color disabledTextColor: "#666666"
    property real letterSpacing: 0

    background: Rectangle {
        radius: button.radius
        color: !button.enabled ? button.disabledColor
                               : button.down ? button.pressedColor
                                             : button.hovered ? button.hoverColor : button.baseColor
        border.color: button.borderColor
        border.width: button.borderWidth
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: button.iconName !== "" ? button.iconSize * 0.3 : 0

            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconName !== ""
                source: button.iconName !== "" ? "qrc:/resources/icons/" + button.iconName + ".svg" : ""
                width: visible ? button.iconSize : 0
                height: button.iconSize
                sourceSize.width: Math.max(1, width)
                sourceSize.height: Math.max(1, height)
                opacity: button.enabled ? 1 : 0.4
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: Math.max(1, button.textSize)
                font.bold: true
                font.letterSpacing: button.letterSpacing
                color: button.enabled ? button.textColor : button.disabledTextColor
            }
        }
    }
}
