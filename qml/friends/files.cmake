# Friends screen, friend request and lobby invitation toasts.
coinche_view_area(friends
    FILES
        FriendsView.qml
        FriendRequestToast.qml
        LobbyInviteToast.qml
        SlidingToast.qml
        ToastChoiceButton.qml
        SectionBar.qml
        PendingRequestRow.qml
        FriendRow.qml
        FriendActionButton.qml
        RemoveFriendConfirmation.qml
)
