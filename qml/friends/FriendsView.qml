// The friends screen: requests waiting for an answer, then the friends with
// their online state. A friend's row opens that friend's statistics; the
// cross asks before removing. The lists are the server's: they are asked
// for again after every change the server reports.
import QtQuick
import QtQuick.Controls

Item {
    id: screen

    property var pendingRequests: []
    property var friends: []

    readonly property bool isPortrait: height > width
    readonly property real widthRatio: width / (isPortrait ? 600 : 1024)
    readonly property real heightRatio: height / (isPortrait ? 1024 : 768)
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property alias statsPopup: statsPopup
    readonly property alias removeConfirmation: removeConfirmation

    signal backToMenu()

    function openStats(pseudo: string) {
        statsPopup.hideFriendButton = true
        statsPopup.loadPlayerStats(pseudo)
        statsPopup.visible = true
    }

    function askRemoval(pseudo: string) {
        removeConfirmation.pseudo = pseudo
        removeConfirmation.visible = true
    }

    Component.onCompleted: networkManager.getFriendsList()

    Connections {
        target: networkManager
        function onFriendsListReceived(friends: var, pendingRequests: var) {
            screen.friends = friends
            screen.pendingRequests = pendingRequests
        }
        function onFriendRequestAccepted(pseudo: string) {
            networkManager.getFriendsList()
        }
        function onFriendRequestRejected() {
            networkManager.getFriendsList()
        }
        function onFriendRequestReceived(fromPseudo: string, fromAvatar: string) {
            networkManager.getFriendsList()
        }
        function onFriendRemoved(pseudo: string) {
            networkManager.getFriendsList()
        }
    }

    StarryBackground {
        minRatio: screen.minRatio
    }

    Text {
        id: title
        anchors.horizontalCenter: parent.horizontalCenter
        y: 50 * screen.minRatio
        text: qsTr("AMIS")
        color: Theme.gold
        font.pixelSize: Theme.hero(screen.minRatio)
        font.bold: true
    }

    Flickable {
        id: list
        objectName: "friendsList"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(title.y + title.height + 30 * screen.minRatio, 150 * screen.minRatio)
        width: parent.width * 0.9
        height: parent.height - y - 20 * screen.minRatio
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: list.width
            spacing: Theme.space(screen.minRatio)

            SectionBar {
                objectName: "pendingBar"
                visible: screen.pendingRequests.length > 0
                text: qsTr("DEMANDES EN ATTENTE")
                textColor: "#FF9800"
                ratio: screen.minRatio
            }

            Repeater {
                model: screen.pendingRequests

                PendingRequestRow {
                    required property var modelData
                    width: column.width
                    ratio: screen.minRatio
                    pseudo: modelData.pseudo || ""
                    avatar: modelData.avatar || ""
                    onAccept: networkManager.acceptFriendRequest(pseudo)
                    onRefuse: networkManager.rejectFriendRequest(pseudo)
                }
            }

            SectionBar {
                objectName: "friendsBar"
                text: qsTr("MES AMIS")
                textColor: Theme.positive
                ratio: screen.minRatio
            }

            Text {
                objectName: "noFriendText"
                visible: screen.friends.length === 0
                width: column.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Aucun ami pour le moment")
                color: Theme.placeholder
                font.pixelSize: Theme.body(screen.minRatio)
            }

            Repeater {
                model: screen.friends

                FriendRow {
                    required property var modelData
                    width: column.width
                    ratio: screen.minRatio
                    pseudo: modelData.pseudo || ""
                    avatar: modelData.avatar || ""
                    online: modelData.online === true
                    onOpenStats: screen.openStats(pseudo)
                    onRemove: screen.askRemoval(pseudo)
                }
            }
        }
    }

    ScreenBackButton {
        objectName: "backButton"
        minRatio: screen.minRatio
        // The confirmation and the statistics take Escape for themselves.
        escapeEnabled: !removeConfirmation.visible && !statsPopup.visible
        onClicked: screen.backToMenu()
    }

    PlayerStatsPopup {
        id: statsPopup
        objectName: "friendStatsPopup"
        hideFriendButton: true
        onClosePopup: visible = false

        Shortcut {
            sequence: "Escape"
            enabled: statsPopup.visible
            onActivated: statsPopup.visible = false
        }
    }

    RemoveFriendConfirmation {
        id: removeConfirmation
        ratio: screen.minRatio
        onConfirmed: pseudo => networkManager.removeFriend(pseudo)
    }
}
