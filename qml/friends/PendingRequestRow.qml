// A friend request waiting for the player's answer. The row stays until the
// server's confirmation refreshes the lists.
import QtQuick

Rectangle {
    id: row

    property string pseudo: ""
    property string avatar: ""
    property real ratio: 1

    signal accept()
    signal refuse()

    objectName: "pendingRow_" + pseudo
    height: 90 * ratio
    radius: Theme.cornerSmall(ratio)
    color: Theme.panelDeep
    border.color: "#FF9800"
    border.width: 2 * ratio

    AvatarPicture {
        id: picture
        x: 10 * row.ratio
        anchors.verticalCenter: parent.verticalCenter
        width: 70 * row.ratio
        height: width
        avatar: row.avatar
        visible: row.avatar !== ""
    }

    Text {
        objectName: "pseudoText"
        x: picture.x + picture.width + 15 * row.ratio
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, row.width - 370 * row.ratio)
        text: row.pseudo
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: Theme.title(row.ratio)
        font.bold: true
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceTight(row.ratio)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceTight(row.ratio)

        FriendActionButton {
            objectName: "acceptButton"
            ratio: row.ratio
            text: qsTr("Accepter")
            fill: "#006600"
            onClicked: row.accept()
        }

        FriendActionButton {
            objectName: "refuseButton"
            ratio: row.ratio
            text: qsTr("Refuser")
            fill: "#cc0000"
            onClicked: row.refuse()
        }
    }
}
