// The five reactions a player can send, as still pictures in a column.
import QtQuick

Rectangle {
    id: menu

    property var sources: []

    signal picked(int emojiId)

    color: "#AA000000"
    radius: 10

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        spacing: menu.height * 0.03

        Repeater {
            model: menu.sources

            AnimatedImage {
                required property int index
                required property var modelData
                objectName: "emojiChoice" + index
                // 80 % of the menu's width, smaller when the five must fit
                // a shorter menu.
                width: Math.min(menu.width * 0.8, (menu.height * 0.94 - 4 * menu.height * 0.03) / 5)
                height: width
                source: modelData
                playing: false
                fillMode: Image.PreserveAspectFit

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: menu.picked(parent.index)
                }
            }
        }
    }
}
