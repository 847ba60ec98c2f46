// Picking up to three online friends to invite into the lobby. The list is
// filled from the next friends list the server sends while the overlay is
// up.
import QtQuick
import QtQuick.Controls

Item {
    id: overlay

    property real ratio: 1.0
    property int selectedCount: 0
    readonly property int maxSelected: 3
    readonly property alias friends: friendsModel

    signal inviteRequested(var pseudos)

    function show() {
        visible = true
        networkManager.getFriendsList()
    }

    function hide() {
        visible = false
    }

    function toggle(row: int) {
        const entry = friendsModel.get(row)
        if (entry.selected) {
            friendsModel.setProperty(row, "selected", false)
            --selectedCount
        } else if (selectedCount < maxSelected) {
            friendsModel.setProperty(row, "selected", true)
            ++selectedCount
        }
    }

    function invite() {
        const pseudos = []
        for (let i = 0; i < friendsModel.count; ++i) {
            if (friendsModel.get(i).selected)
                pseudos.push(friendsModel.get(i).pseudo)
        }
        if (pseudos.length === 0)
            return
        inviteRequested(pseudos)
        hide()
        selectedCount = 0
    }

    anchors.fill: parent
    visible: false
    z: 100

    // Escape closes the list, as a click beside it would.
    Shortcut {
        sequence: "Escape"
        enabled: overlay.visible
        onActivated: overlay.hide()
    }

    ListModel {
        id: friendsModel
    }

    Connections {
        target: networkManager
        enabled: overlay.visible
        function onFriendsListReceived(friends: var, pendingRequests: var) {
            friendsModel.clear()
            overlay.selectedCount = 0
            for (let i = 0; i < friends.length; ++i) {
                const friend = friends[i]
                if (friend.online === true)
                    friendsModel.append({ pseudo: String(friend.pseudo || ""),
                                          avatar: String(friend.avatar || ""),
                                          selected: false })
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#CC000000"

        MouseArea {
            anchors.fill: parent
            onClicked: overlay.hide()
        }
    }

    Rectangle {
        id: panel
        anchors.centerIn: parent
        // Upright, the panel takes the width rather than the height.
        width: overlay.width * (overlay.height > overlay.width ? 0.9 : 0.5)
        height: overlay.height * (overlay.height > overlay.width ? 0.6 : 0.75)
        radius: Theme.cornerLarge(overlay.ratio)
        color: "#1a1a1a"
        border.color: Theme.gold
        border.width: 3 * overlay.ratio

        // Clicks on the panel stay on it.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: heading
            anchors.top: parent.top
            anchors.topMargin: Theme.spaceRoomy(overlay.ratio)
            width: parent.width
            spacing: Theme.spaceTight(overlay.ratio)

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Inviter des amis")
                font.pixelSize: Math.max(1, 44 * overlay.ratio)
                font.bold: true
                color: Theme.gold
            }

            Text {
                objectName: "selectedCounter"
                anchors.horizontalCenter: parent.horizontalCenter
                text: overlay.selectedCount + qsTr("/3 sélectionnés")
                font.pixelSize: Math.max(1, Theme.lead(overlay.ratio))
                color: Theme.textMuted
            }
        }

        ListView {
            id: list
            objectName: "friendList"
            anchors.top: heading.bottom
            anchors.topMargin: Theme.spaceMedium(overlay.ratio)
            anchors.bottom: buttons.top
            anchors.bottomMargin: Theme.spaceMedium(overlay.ratio)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.spaceRoomy(overlay.ratio)
            anchors.rightMargin: Theme.spaceRoomy(overlay.ratio)
            clip: true
            spacing: Theme.spaceTight(overlay.ratio)
            model: friendsModel
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: Rectangle {
                id: friendRow
                required property int index
                required property string pseudo
                required property string avatar
                required property bool selected
                objectName: "friendRow_" + pseudo
                width: list.width
                height: 90 * overlay.ratio
                radius: Theme.corner(overlay.ratio)
                color: selected ? "#2a4a2a" : "#2a2a2a"
                border.color: selected ? Theme.positive : Theme.quietBorder
                border.width: 2 * overlay.ratio

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.space(overlay.ratio)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceMedium(overlay.ratio)

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40 * overlay.ratio
                        height: width
                        radius: 6 * overlay.ratio
                        color: friendRow.selected ? Theme.positive : "transparent"
                        border.color: friendRow.selected ? Theme.positive : Theme.placeholder
                        border.width: 2 * overlay.ratio

                        Text {
                            anchors.centerIn: parent
                            visible: friendRow.selected
                            text: "✓"
                            font.pixelSize: Math.max(1, Theme.subtitle(overlay.ratio))
                            font.bold: true
                            color: "white"
                        }
                    }

                    AvatarPicture {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 70 * overlay.ratio
                        height: width
                        avatar: friendRow.avatar
                        backgroundColor: "#555555"
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: friendRow.pseudo
                        textFormat: Text.PlainText
                        font.pixelSize: Math.max(1, Theme.title(overlay.ratio))
                        font.bold: true
                        color: "white"
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: overlay.toggle(friendRow.index)
                }
            }
        }

        Text {
            objectName: "noFriendsText"
            anchors.centerIn: list
            visible: friendsModel.count === 0
            text: qsTr("Aucun ami en ligne")
            font.pixelSize: Math.max(1, Theme.title(overlay.ratio))
            color: Theme.placeholder
        }

        Row {
            id: buttons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceRoomy(overlay.ratio)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spaceLarge(overlay.ratio)

            LobbyButton {
                objectName: "inviteButton"
                width: 260 * overlay.ratio
                height: 90 * overlay.ratio
                radius: Theme.cornerWide(overlay.ratio)
                enabled: overlay.selectedCount > 0
                baseColor: "#006600"
                disabledColor: "#444444"
                disabledTextColor: "#888888"
                textSize: 32 * overlay.ratio
                text: qsTr("Inviter")
                onClicked: overlay.invite()
            }

            LobbyButton {
                objectName: "cancelInviteButton"
                width: 260 * overlay.ratio
                height: 90 * overlay.ratio
                radius: Theme.cornerWide(overlay.ratio)
                baseColor: "#444444"
                borderColor: Theme.gold
                borderWidth: 2 * overlay.ratio
                textSize: 32 * overlay.ratio
                text: qsTr("Annuler ")
                onClicked: {
                    overlay.hide()
                    overlay.selectedCount = 0
                }
            }
        }
    }
}
