# The game table views. Files added here are served as qrc:/qml/<name>.qml
# beside every other view; SINGLETONS takes singleton types.
coinche_view_area(table
    FILES
        CoincheView.qml
        BeloteView.qml
        # Table and seats
        TableFelt.qml
        Card.qml
        HandCard.qml
        SouthHand.qml
        OpponentHand.qml
        SeatAvatar.qml
        BidPlate.qml
        DealerDisc.qml
        ScorePanel.qml
        TableSeats.qml
        # Trick, last trick, reactions
        TrickArea.qml
        TrickCard.qml
        LastTrick.qml
        EmojiMenu.qml
        EmojiReaction.qml
        EffectClip.qml
        TableEffects.qml
        TableSounds.qml
        TableButton.qml
        TimeBar.qml
        # Auction
        AnnoncesPanel.qml
        SuitChooser.qml
        BiddingIndicator.qml
        CoincheButton.qml
        SurcoincheOffer.qml
        SurcoincheWaiting.qml
        BeloteAnnoncesPanel.qml
        # Popups
        GlowDialog.qml
        ShinyButton.qml
        GameOverPopup.qml
        VerifiedDealsMark.qml
        ExitGamePopup.qml
        BotReplacementPopup.qml
        PlayerStatsPopup.qml
        ModeSwitch.qml
        LinkLostNotice.qml
        TableOverlays.qml
)
