# Matchmaking and private lobby screens.
coinche_view_area(lobby
    FILES
        MatchMakingView.qml
        PrivateLobbyView.qml
        LobbyRoomView.qml
)
