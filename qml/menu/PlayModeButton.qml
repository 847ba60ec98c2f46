// One of the main menu's three ways to play: icon and title on a glossy
// gradient, greyed while the server is out of reach.
import QtQuick

AppButton {
    id: button

    property string iconName: ""
    property color topColor: "#2e7d32"
    property color bottomColor: "#1b5e20"
    property real ratio: 1.0
    property real labelSize: 28

    background: Rectangle {
        radius: Theme.cornerLarge(button.ratio)
        border.color: button.enabled ? Theme.gold : Theme.placeholder
        border.width: 3 * button.ratio
        clip: true
        gradient: Gradient {
            GradientStop { position: 0.0; color: button.enabled ? button.topColor : Theme.disabledTop }
            GradientStop { position: 1.0; color: button.enabled ? button.bottomColor : Theme.disabledBottom }
        }

        Rectangle {
            x: parent.border.width
            y: parent.border.width
            width: parent.width - 2 * x
            height: (parent.height - 2 * y) * 0.42
            radius: parent.radius
            gradient: Gradient {
                GradientStop { position: 0.0; color: button.down ? "#30ffffff" : "#55ffffff" }
                GradientStop { position: 1.0; color: Theme.whiteClear }
            }
        }
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: Theme.spaceSnug(button.ratio)

            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/resources/icons/" + button.iconName + ".svg"
                width: 44 * button.ratio
                height: width
                sourceSize.width: width
                sourceSize.height: height
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font.family: Theme.fontFamily
                font.pixelSize: button.labelSize
                font.bold: true
                color: button.enabled ? "white" : Theme.textMuted
            }
        }
    }
}
