// The toasts shown over every menu screen: a friend request, an invitation
// to a private lobby. The window makes them after its first frame.
import QtQuick

Item {
    readonly property alias friendRequest: menuFriendRequestToast
    readonly property alias lobbyInvite: lobbyInviteToast

    FriendRequestToast {
        id: menuFriendRequestToast
        onAccepted: pseudo => networkManager.acceptFriendRequest(pseudo)
        onRejected: pseudo => networkManager.rejectFriendRequest(pseudo)
    }

    LobbyInviteToast {
        id: lobbyInviteToast
        onAccepted: code => networkManager.joinPrivateLobby(code)
    }
}
