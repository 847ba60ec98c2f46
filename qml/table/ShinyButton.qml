// The big rounded button of the end-of-game and bot popups: a blue face with
// a sheen on its upper half, an optional icon beside the outlined text, and
// a small press-in.
import QtQuick

AppButton {
    id: button

    property color baseColor: "#0077bb"
    property color hoverColor: "#0088cc"
    property color pressedColor: "#006699"
    property real unit: 1
    property real radius: 12 * unit
    property real textSize: 40 * unit
    property real iconSize: 40 * unit
    property url iconSource

    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    padding: 0
    scale: down ? 0.95 : 1.0

    Behavior on scale {
        NumberAnimation { duration: Theme.durationQuick }
    }

    background: Rectangle {
        radius: button.radius
        color: button.down ? button.pressedColor : button.hovered ? button.hoverColor : button.baseColor
        border.width: 2 * button.unit
        border.color: Theme.gold

        Rectangle {
            width: parent.width
            height: parent.height / 2
            radius: button.radius
            opacity: button.hovered ? 0.2 : 0.1
            gradient: Gradient {
                GradientStop { position: 0.0; color: "white" }
                GradientStop { position: 1.0; color: "transparent" }
            }
        }
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 10 * button.unit

            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: String(button.iconSource) !== ""
                source: button.iconSource
                width: button.iconSize
                height: button.iconSize
                sourceSize.width: width
                sourceSize.height: height
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: Math.max(1, button.textSize)
                font.bold: true
                color: "white"
                style: Text.Outline
                styleColor: "black"
            }
        }
    }
}
