# Matchmaking and private lobby screens.
coinche_view_area(lobby
    FILES
        MatchMakingView.qml
        PrivateLobbyView.qml
        LobbyRoomView.qml
        LobbyButton.qml
        LobbyChoiceButton.qml
        LobbyErrorPopup.qml
        JoinLobbyPopup.qml
        SearchRings.qml
        LobbyPlayerRow.qml
        InviteFriendsOverlay.qml
)
