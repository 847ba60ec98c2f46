// One of the private-game screen's two large choices: an icon over a title
// and a line saying what it does.
import QtQuick

AppButton {
    id: button

    property string iconName: ""
    property string title: ""
    property string subtitle: ""
    property color baseColor: "#1a6c1a"
    property color hoverColor: "#2a7c2a"
    property color pressedColor: "#1a5c1a"
    property color borderColor: "#00ff00"
    property real ratio: 1.0

    background: Rectangle {
        radius: 30 * button.ratio
        color: button.down ? button.pressedColor : button.hovered ? button.hoverColor : button.baseColor
        border.color: button.borderColor
        border.width: 4 * button.ratio
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: Theme.spaceMedium(button.ratio)

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/resources/icons/" + button.iconName + ".svg"
                width: 150 * button.ratio
                height: width
                sourceSize.width: width
                sourceSize.height: height
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: button.title
                font.pixelSize: Math.max(1, Theme.hero(button.ratio))
                font.bold: true
                color: "white"
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: button.subtitle
                font.pixelSize: Math.max(1, 34 * button.ratio)
                color: "#dddddd"
            }
        }
    }
}
