// What opens over the whole table: the game's result, the leaving
// confirmation, a player's statistics, and the toasts of achievements and
// friend requests, by depth (popups 1000, toasts 2000 inside the layer).
import QtQuick

Item {
    id: overlays

    // The result, shown once the last recap is over.
    property bool gameOverShown: false
    property int winner: 1
    property int scoreTeam1: 0
    property int scoreTeam2: 0
    property int myPosition: 0
    property var playerNames: []

    readonly property alias exitPopup: exitPopup
    readonly property alias statsPopup: statsPopup
    property alias exitShown: exitPopup.visible

    signal returnToMenu()
    // The finished game's review, from the result.
    signal reviewRequested(string reviewId)
    signal forfeit()

    function showAchievement(achievementId: string, tier: string) {
        achievementToast.show(achievementId, tier)
    }

    function showFriendRequest(fromPseudo: string, fromAvatar: string) {
        friendRequestToast.show(fromPseudo, fromAvatar)
    }

    Loader {
        objectName: "gameOverLoader"
        z: 1000
        anchors.fill: parent
        active: overlays.gameOverShown
        sourceComponent: GameOverPopup {
            winnerTeam: overlays.winner
            scoreTeam1: overlays.scoreTeam1
            scoreTeam2: overlays.scoreTeam2
            myPosition: overlays.myPosition
            playerNames: overlays.playerNames
            dealAudit: networkManager.dealAudit
            reviewId: networkManager.lastReviewId
            onReturnToMenu: overlays.returnToMenu()
            onReviewRequested: overlays.reviewRequested(reviewId)
        }
    }

    ExitGamePopup {
        id: exitPopup
        objectName: "exitPopup"
        z: 1000
        onConfirmExit: overlays.forfeit()
    }

    PlayerStatsPopup {
        id: statsPopup
        objectName: "playerStatsPopup"
        z: 1000
        onClosePopup: visible = false
        onAddFriend: name => networkManager.sendFriendRequest(name)
    }

    AchievementToast {
        id: achievementToast
    }

    FriendRequestToast {
        id: friendRequestToast
        z: 2000
        onAccepted: pseudo => networkManager.acceptFriendRequest(pseudo)
        onRejected: pseudo => networkManager.rejectFriendRequest(pseudo)
    }
}
