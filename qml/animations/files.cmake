# The game table's animations, served as qrc:/qml/<name>.qml beside the table.
coinche_view_area(animations
    FILES
        # Bids: the comet to the seat, the rings of the next bidder
        BidCometAnimation.qml
        CometSpark.qml
        BidWave.qml
        # Coinche and surcoinche
        CoincheRocket.qml
        SmokePuff.qml
        ExplosionAnimation.qml
        ExplosionParticle.qml
        TableExplosion.qml
        # Words over the table
        FlagText.qml
        # Between manches, and the deal
        UfoNewMancheAnimation.qml
        BeamMote.qml
        DealPackets.qml
        DealPacket.qml
)
