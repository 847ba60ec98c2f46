# The player's kept games: the "Mes parties" list and the review screen.
coinche_view_area(review
    FILES
        GameHistoryView.qml
        GameHistoryRow.qml
        GameReviewView.qml
        ReviewHand.qml
        ReviewTrick.qml
        ReviewAuction.qml
        ReviewCoachPanel.qml
        ReviewButton.qml
        ReviewFileDialogs.qml
)
