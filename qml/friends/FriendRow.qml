// One friend: online dot, avatar, pseudo and state; a click on the row opens
// the friend's statistics, the red cross asks to remove the friend.
import QtQuick

Rectangle {
    id: row

    property string pseudo: ""
    property string avatar: ""
    property bool online: false
    property real ratio: 1
    readonly property color stateColor: online ? Theme.positive : "#666666"

    signal openStats()
    signal remove()

    objectName: "friendRow_" + pseudo
    height: 90 * ratio
    radius: Theme.cornerSmall(ratio)
    color: Theme.panelDeep
    border.color: Theme.fieldFill
    border.width: 2 * ratio

    MouseArea {
        objectName: "statsArea"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: removeButton.left
        cursorShape: Qt.PointingHandCursor
        onClicked: row.openStats()
    }

    Row {
        x: 15 * row.ratio
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.space(row.ratio)

        Rectangle {
            objectName: "onlineDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 16 * row.ratio
            height: width
            radius: width / 2
            color: row.stateColor
        }

        AvatarPicture {
            anchors.verticalCenter: parent.verticalCenter
            width: 70 * row.ratio
            height: width
            avatar: row.avatar
            visible: row.avatar !== ""
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "pseudoText"
                width: Math.min(300 * row.ratio, row.width - 230 * row.ratio)
                text: row.pseudo
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: Theme.subtitle(row.ratio)
                font.bold: true
            }

            Text {
                objectName: "stateText"
                text: row.online ? qsTr("En ligne") : qsTr("Hors ligne")
                color: row.stateColor
                font.pixelSize: Theme.small(row.ratio)
            }
        }
    }

    AppButton {
        id: removeButton
        objectName: "removeButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.space(row.ratio)
        anchors.verticalCenter: parent.verticalCenter
        width: 45 * row.ratio
        height: width
        background: Rectangle {
            radius: 6 * row.ratio
            color: removeButton.down ? "#cc0000" : "#ff3333"
        }
        contentItem: IconBadge {
            iconName: "cross-small"
        }
        padding: 6 * row.ratio
        onClicked: row.remove()
    }
}
