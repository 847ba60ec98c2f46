// The game table, in both game modes: the felt between the four seats, the
// hands, the trick in progress and the previous one, scores, the auction's
// panels, and the popups over it. It keeps no game state: everything comes
// from the game model and the connection, and every action goes to them.
import QtQuick
import Coinche.Game

Item {
    id: view
    objectName: "coincheView"

    property string accountType: ""
    property bool playTimeAlertPlayed: false
    property bool lastBidHadComet: false
    property bool annoncePanelReady: true
    property var emojiSources: [
        "qrc:/resources/animations/Winking_Emoji.gif",
        "qrc:/resources/animations/sunglass_emoji.gif",
        "qrc:/resources/animations/Star_Strike_Emoji.gif",
        "qrc:/resources/animations/Raised_Eyebrow_Emoji.gif",
        "qrc:/resources/animations/Crying_emoji.gif"
    ]
    property var bannerDefs: {
        const defs = {}
        for (const a of BannerCatalogue.achievements) {
            for (const tier of BannerCatalogue.tiers) {
                const e = BannerCatalogue.entry(a.id, tier)
                defs[e.id] = e
            }
        }
        return defs
    }
    property bool showGameOverPopup: false
    property bool gameOverAfterRecap: false
    property int gameOverWinner: 1
    property int gameOverScoreTeam1: 0
    property int gameOverScoreTeam2: 0
    property bool showBotReplacementPopup: false
    property string botReplacementMessage: ""

    // Set while the flying saucer recaps a manche; it hides the panels.
    // A window taller than wide (a phone held upright).
    readonly property bool narrow: width < height
    readonly property bool newMancheAnimationShowing: ufo.visible

    property alias ufoNewMancheAnimationVisible: view.newMancheAnimationShowing
    property alias exitPopupVisible: exitPopup.visible
    property alias showBotReplacementPopupAlias: view.showBotReplacementPopup

    readonly property real widthRatio: width / 1920
    readonly property real heightRatio: height / 1080
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property bool hasModel: gameModel !== null
    readonly property int myPosition: hasModel ? gameModel.myPosition : 0
    readonly property bool isBelote: hasModel && gameModel.isBeloteMode
    readonly property bool biddingPhase: hasModel && gameModel.biddingPhase
    // Upright, the seats are sized on the width so that names stay readable.
    readonly property real avatarSide: narrow ? 0.1 * width : 0.075 * width
    readonly property var hands: hasModel ? [gameModel.player0Hand, gameModel.player1Hand,
                                             gameModel.player2Hand, gameModel.player3Hand] : [null, null, null, null]

    // Seats, sides, the auction's one box and whose statistics open.
    readonly property alias tableState: tableState
    TableState {
        id: tableState
        model: gameModel
        opponents: networkManager.opponents
        accountType: view.accountType
        antiClockwise: DisplaySettings.antiClockwisePlay
        cometInFlight: !view.annoncePanelReady
        saucerShowing: view.newMancheAnimationShowing
        popupOpen: exitPopup.visible || view.showBotReplacementPopup
    }

    function getVisualPosition(actualPlayerIndex: int): int {
        return hasModel && actualPlayerIndex >= 0 && actualPlayerIndex < 4 ? tableState.sideOfSeat[actualPlayerIndex] : 0
    }

    function getActualPlayerIndex(visualPosition: int): int {
        return hasModel && visualPosition >= 0 && visualPosition < 4 ? tableState.seatOfSide[visualPosition] : 0
    }

    function getPlayerName(actualPlayerIndex: int): string {
        return hasModel ? gameModel.getPlayerName(actualPlayerIndex) : ""
    }

    function getPlayerAvatar(actualPlayerIndex: int): string {
        return "qrc:/resources/avatar/" + (hasModel ? gameModel.getPlayerAvatar(actualPlayerIndex) : "avataaars1.svg")
    }

    // Another player's banner as the server announced it, or null.
    function getPlayerBannerDef(actualPosition: int): var {
        const entry = opponentEntry(actualPosition)
        const id = entry ? (entry.banner ?? "") : ""
        return id !== "" ? (bannerDefs[id] ?? null) : null
    }

    function bidEntry(actualPlayerIndex: int): var {
        const bids = hasModel ? gameModel.playerBids : []
        return bids && actualPlayerIndex >= 0 && actualPlayerIndex < bids.length ? bids[actualPlayerIndex] : null
    }

    function getPlayerBidValue(actualPlayerIndex: int): string {
        const e = bidEntry(actualPlayerIndex)
        return e && e.bidValue ? e.bidValue : ""
    }

    function getPlayerBidSymbol(actualPlayerIndex: int): string {
        const e = bidEntry(actualPlayerIndex)
        return e && e.suitSymbol ? e.suitSymbol : ""
    }

    function opponentEntry(actualPosition: int): var {
        const opponents = networkManager.opponents
        for (let i = 0; i < opponents.length; ++i) {
            if (opponents[i].position === actualPosition)
                return opponents[i]
        }
        return null
    }

    // Whether a click on this seat's avatar shows the player's statistics
    // (the rule is the table state's).
    function canShowStats(actualPlayerIndex: int): bool {
        return actualPlayerIndex >= 0 && actualPlayerIndex < 4 && tableState.statsAllowed[actualPlayerIndex] === true
    }

    function showPlayerStats(actualPlayerIndex: int) {
        if (!canShowStats(actualPlayerIndex))
            return
        const name = getPlayerName(actualPlayerIndex)
        statsPopup.hideFriendButton = name === networkManager.playerPseudo || accountType === "guest"
        statsPopup.loadPlayerStats(name)
        statsPopup.visible = true
    }

    function returnToMainMenu() {
        callWindow("returnToMainMenu")
    }

    // The application window is not a type the table knows: its functions
    // are looked up by name.
    function callWindow(name: string, argument: var) {
        const window = view.Window.window
        if (!window || typeof window[name] !== "function") {
            console.warn("CoincheView." + name + " - ERREUR: mainWindow ou sa fonction " + name + " non trouvée!")
            return
        }
        if (argument === undefined)
            window[name]()
        else
            window[name](argument)
    }

    readonly property list<Item> avatarBoxes: [southSeat.avatarBox, westSeat.avatarBox,
                                               northSeat.avatarBox, eastSeat.avatarBox]
    readonly property list<Item> bidPlates: [southPlate, westPlate, northPlate, eastPlate]

    function plateOf(side: int): Item {
        return side >= 0 && side < 4 ? bidPlates[side] : null
    }

    // Shows a reaction beside the avatar of the seat that sent it; the
    // player's own goes above their bid plate, which stands above the avatar.
    function showEmoji(playerIndex: int, emojiId: int) {
        if (playerIndex < 0 || playerIndex > 3 || emojiId < 0 || emojiId >= emojiSources.length)
            return
        const side = getVisualPosition(playerIndex)
        const avatar = side === 0 ? southPlate : avatarBoxes[side]
        const reaction = [southEmoji, westEmoji, northEmoji, eastEmoji][side]
        const box = avatar.mapToItem(view, 0, 0, avatar.width, avatar.height)
        const s = reaction.width
        const gapH = 0.01 * height
        const gapW = 0.01 * width
        let at
        if (side === 0)
            at = Qt.point(box.x + (box.width - s) / 2, box.y - gapH - s)
        else if (side === 2)
            at = Qt.point(box.x + (box.width - s) / 2, box.y + box.height + gapH)
        else if (side === 1)
            at = Qt.point(box.x + box.width + gapW, box.y + (box.height - s) / 2)
        else
            at = Qt.point(box.x - gapW - s, box.y + (box.height - s) / 2)
        reaction.show(emojiSources[emojiId], at)
    }

    function clearCoincheEffects() {
        if (rocket.flying)
            rocket.halt()
        if (coincheExplosion.running)
            coincheExplosion.stop()
    }

    // The bidding panels' warning clock, on the table's clip.
    function playClock() {
        sounds.clock.play()
    }

    function stopClock() {
        sounds.clock.stop()
    }

    Component.onCompleted: {
        if (Qt.platform.os === "android" || Qt.platform.os === "ios")
            orientationHelper.setLandscape()
        if (hasModel)
            gameModel.setStrongCardsLeft(DisplaySettings.strongCardsLeft)
        const pending = networkManager.consumePendingBotReplacement()
        if (pending !== "") {
            botReplacementMessage = pending
            showBotReplacementPopup = true
        }
    }

    TableSounds {
        id: sounds
    }

    Connections {
        target: DisplaySettings
        function onStrongCardsLeftChanged() {
            if (view.hasModel)
                gameModel.setStrongCardsLeft(DisplaySettings.strongCardsLeft)
        }
    }

    Connections {
        target: gameModel
        ignoreUnknownSignals: true

        function onPlayTimeRemainingChanged() {
            if (gameModel.playTimeRemaining === 4 && !view.playTimeAlertPlayed && !gameModel.biddingPhase
                    && gameModel.currentPlayer === gameModel.myPosition) {
                view.playTimeAlertPlayed = true
                sounds.clock.play()
            }
        }
        function onCurrentPlayerChanged() {
            view.playTimeAlertPlayed = false
            sounds.clock.stop()
        }
        function onEmojiReactionReceived(playerIndex: int, emojiId: int) {
            view.showEmoji(playerIndex, emojiId)
        }
        // The result waits for the last manche's recap to end.
        function onGameOver(winner: int, scoreTeam1: int, scoreTeam2: int) {
            view.gameOverWinner = winner
            view.gameOverScoreTeam1 = scoreTeam1
            view.gameOverScoreTeam2 = scoreTeam2
            if (ufo.visible)
                view.gameOverAfterRecap = true
            else
                view.showGameOverPopup = true
        }
        function onAchievementUnlocked(achievementId: string, tier: string) {
            achievementToast.show(achievementId, tier)
        }
        // The bid waits for its comet: it shows on the plate as it lands.
        function onBidAnimationRequested(playerIndex: int) {
            const plate = view.plateOf(view.getVisualPosition(playerIndex))
            if (!plate || playerIndex < 0 || playerIndex > 3)
                return
            view.bidCometTarget = plate.mapToItem(view, plate.width / 2, plate.height / 2)
            view.bidCometLaunched(view.bidCometTarget)
            sounds.sparkle.play()
            view.lastBidHadComet = true
            view.annoncePanelReady = false
            pendingBidTimer.restart()
        }
        // The rocket leaves from where the coincher sits; a new coinche
        // before it lands starts it again from there.
        function onShowCoincheAnimationChanged() {
            if (!gameModel.showCoincheAnimation)
                return
            coincheExplosion.stop()
            rocket.launch(view.getVisualPosition(gameModel.coinchedByPlayerIndex))
            sounds.rocket.play()
        }
        // A surcoinche's explosion replaces whatever is left of the coinche's.
        function onShowSurcoincheAnimationChanged() {
            if (!gameModel.showSurcoincheAnimation)
                return
            view.clearCoincheEffects()
            surcoincheExplosion.fire()
        }
    }

    // The surcoinche box is never drawn under the coinche's effects: the
    // server opens the window once they are over, and a late one ends here.
    readonly property bool surcoincheBoxShown: tableState.panel === TableState.SurcoincheOffer
                                               || tableState.panel === TableState.SurcoincheWaiting
    onSurcoincheBoxShownChanged: {
        if (surcoincheBoxShown)
            clearCoincheEffects()
    }

    // Where the last bid's comet goes, in the view's coordinates.
    property point bidCometTarget
    signal bidCometLaunched(point target)
    onBidCometLaunched: target => {
        bidComet.targetX = target.x
        bidComet.targetY = target.y
        bidComet.start()
    }

    Timer {
        id: pendingBidTimer
        interval: view.hasModel ? gameModel.bidCometMs : 400
        onTriggered: {
            if (view.hasModel)
                gameModel.showPendingBid()
            view.annoncePanelReady = true
        }
    }

    Connections {
        target: networkManager
        function onBotReplacement(message: string) {
            view.botReplacementMessage = message
            view.showBotReplacementPopup = true
        }
        function onRehumanizeSuccess() {
            view.showBotReplacementPopup = false
        }
        function onFriendRequestReceived(fromPseudo: string, fromAvatar: string) {
            friendRequestToast.show(fromPseudo, fromAvatar)
        }
        function onNewMancheAnimation(lastBidderIndex: int, bidValue: int, contractSuccess: bool,
                                      pointsTeam1: int, pointsTeam2: int,
                                      scoreMancheTeam1: int, scoreMancheTeam2: int) {
            ufo.lastBidderIndex = lastBidderIndex
            ufo.bidValue = bidValue
            ufo.contractSuccess = contractSuccess
            ufo.pointsRealisesTeam1 = pointsTeam1
            ufo.pointsRealisesTeam2 = pointsTeam2
            ufo.scoreMancheTeam1 = scoreMancheTeam1
            ufo.scoreMancheTeam2 = scoreMancheTeam2
            ufo.closingText = networkManager.recapEndsGame ? qsTr("FIN DE LA PARTIE") : qsTr("NOUVELLE MANCHE")
            ufo.start()
        }
    }

    Image {
        anchors.fill: parent
        source: "qrc:/resources/cielEtoile.jpg"
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: width
        sourceSize.height: height
    }

    // The felt hangs on the four seat groups, so it never changes size.
    TableFelt {
        id: table
        objectName: "table"
        x: westGroup.x + westGroup.width - 0.07 * view.width
        y: northGroup.y + northGroup.height - 0.17 * view.height
        width: eastGroup.x + 0.07 * view.width - x
        height: southGroup.y + 0.13 * view.height - y

        TrickArea {
            id: trickArea
            objectName: "trickArea"
            anchors.fill: parent
            cards: view.hasModel ? gameModel.currentPli : []
            winnerSide: view.hasModel && gameModel.pliWinnerId >= 0 ? view.getVisualPosition(gameModel.pliWinnerId) : -1
            sideOf: seat => view.getVisualPosition(seat)
            onCardEntering: sounds.cardPlay.play()
            onTrickLeaving: sounds.trickWon.play()
        }

        AnnoncesPanel {
            id: annoncesPanel
            objectName: "annoncesPanel"
            anchors.fill: parent
            anchors.leftMargin: table.width * 0.09
            anchors.rightMargin: table.width * 0.09
            anchors.topMargin: table.height * 0.21
            anchors.bottomMargin: table.height * 0.2
            borderSize: table.width * 0.002
            lastBidValue: view.hasModel ? gameModel.lastBidValue : 0
            maxTime: view.hasModel ? gameModel.bidTime : 20
            // Closed from the player's own bid or pass until their next turn.
            visible: tableState.panel === TableState.CoincheBidding
            onBidChosen: (bidValue, suit) => gameModel.makeBid(bidValue, suit)
            onPassed: gameModel.passBid()
            onClockAlert: sounds.clock.play()
            onClockStopped: sounds.clock.stop()
        }

        BiddingIndicator {
            objectName: "biddingIndicator"
            anchors.centerIn: parent
            width: table.width * 0.5
            unit: view.minRatio
            playerName: view.hasModel ? view.getPlayerName(gameModel.biddingPlayer) : ""
            visible: tableState.panel === TableState.BiddingIndicator
        }
    }

    // South: the local player's hand and seat.
    Item {
        id: southGroup
        x: 0
        y: 0.78 * view.height
        width: view.width
        height: 0.30 * view.height

        SouthHand {
            id: southHand
            objectName: "southHand"
            anchors.centerIn: parent
            seat: view.myPosition
            model: view.hands[view.getActualPlayerIndex(0)]
            preferredCardHeight: 0.35 * view.height
            overlap: 0.118 * view.height
            // On a window taller than wide the hand keeps clear of the emoji
            // button's column, so that every card can be clicked.
            maxWidth: view.narrow ? view.width - 2 * (emojiButton.width + 0.02 * view.width) : view.width
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 0.055 * view.width
            anchors.bottom: parent.bottom
            // Upright, the seat stands above the hand, clear of the emoji
            // button below it.
            anchors.bottomMargin: view.narrow ? southGroup.height - southHand.y + 0.01 * view.height
                                              : 0.078 * view.height
            spacing: 0.01 * view.width

            DealerDisc {
                anchors.verticalCenter: parent.verticalCenter
                width: 0.03 * view.width
                isDealer: view.hasModel && gameModel.dealerPosition === view.getActualPlayerIndex(0)
            }

            Column {
                spacing: 0.005 * view.height

                SeatPlate {
                    id: southPlate
                    side: 0
                }
                SeatBlock {
                    id: southSeat
                    side: 0
                    bannerDef: view.bannerDefs[networkManager.playerBanner] ?? null
                }
            }
        }
    }

    // North: the partner.
    Item {
        id: northGroup
        width: 0.5 * view.width
        height: 0.23 * view.height
        x: (view.width - width) / 2
        y: 0.005 * view.height

        OpponentHand {
            objectName: "northHand"
            anchors.horizontalCenter: parent.horizontalCenter
            y: northBlock.y - 0.005 * view.height - height
            seat: view.getActualPlayerIndex(2)
            handModel: view.hands[seat]
            // Upright, eight backs fit between the leave button and the
            // score panel.
            cardHeight: view.narrow ? 0.115 * view.width : 0.125 * view.height
            cardSpacing: view.narrow ? -0.2 * cardHeight : -0.02 * view.height
        }

        Row {
            id: northBlock
            x: 0.1 * view.width
            anchors.bottom: parent.bottom
            spacing: 0.01 * view.width

            SeatBlock {
                id: northSeat
                side: 2
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0.005 * view.height

                DealerDisc {
                    width: 0.03 * view.width
                    isDealer: view.hasModel && gameModel.dealerPosition === view.getActualPlayerIndex(2)
                }
                SeatPlate {
                    id: northPlate
                    side: 2
                }
            }
        }
    }

    // West and east: the opponents, their cards turned on their side toward
    // the screen's edge.
    component SideGroup: Item {
        id: group
        property int side: 1
        readonly property int seat: view.getActualPlayerIndex(side)
        readonly property bool isDealer: view.hasModel && gameModel.dealerPosition === seat
        default property alias blockContent: block.data
        readonly property alias block: block

        width: 0.0775 * view.width
        height: block.height
        anchors.verticalCenter: view.verticalCenter

        OpponentHand {
            objectName: group.side === 1 ? "westHand" : "eastHand"
            vertical: true
            seat: group.seat
            handModel: view.hands[group.seat]
            cardRotation: group.side === 1 ? 90 : -90
            cardHeight: 0.125 * view.height
            cardSpacing: -0.07 * view.height
            anchors.verticalCenter: parent.verticalCenter
            // The turned cards' outer edge is 0.03 H from the seat block.
            x: group.side === 1
               ? block.x - 0.03 * view.height - (cardWidth + cardHeight) / 2
               : block.x + block.width + 0.03 * view.height - (cardWidth - cardHeight) / 2 - cardWidth
        }

        Column {
            id: block
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.avatarSide * 1.07
            spacing: 0.005 * view.height
        }
    }

    SideGroup {
        id: westGroup
        side: 1
        x: (view.narrow ? 0.06 : 0.04) * view.width

        SeatPlate {
            id: westPlate
            side: 1
        }
        SeatBlock {
            id: westSeat
            side: 1
            anchors.horizontalCenter: parent.horizontalCenter
        }
        DealerDisc {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.03 * view.width
            isDealer: westGroup.isDealer
            visible: isDealer
        }
    }

    SideGroup {
        id: eastGroup
        side: 3
        x: view.width - (view.narrow ? 0.06 : 0.04) * view.width - width

        SeatPlate {
            id: eastPlate
            side: 3
        }
        SeatBlock {
            id: eastSeat
            side: 3
            anchors.horizontalCenter: parent.horizontalCenter
        }
        DealerDisc {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.03 * view.width
            isDealer: eastGroup.isDealer
            visible: isDealer
        }
    }

    // The seat blocks' parts, bound to the seat shown on their side.
    component SeatBlock: SeatAvatar {
        property int side: 0
        readonly property int seat: view.getActualPlayerIndex(side)
        objectName: "seatAvatar" + side
        boxSize: view.avatarSide
        nameGap: 0.005 * view.height
        // Upright, the west and east names stay on the screen's edge side.
        nameSize: !view.narrow ? 0.027 * view.height : side % 2 === 1 ? 0.034 * view.width : 0.04 * view.width
        nameMaxWidth: !view.narrow ? view.avatarSide + 0.015 * view.width
                                   : side % 2 === 1 ? 0.2 * view.width : 0.26 * view.width
        avatarSource: view.getPlayerAvatar(seat)
        playerName: view.getPlayerName(seat)
        // Nobody is to play while the saucer sums the manche up.
        isCurrent: view.hasModel && gameModel.currentPlayer === seat && !view.newMancheAnimationShowing
        showGauge: isCurrent && !view.biddingPhase
        timeRemaining: view.hasModel ? gameModel.playTimeRemaining : 0
        maxTime: view.hasModel ? gameModel.maxPlayTime : 15
        bannerDef: view.getPlayerBannerDef(seat)
        onAvatarClicked: view.showPlayerStats(seat)
        // The next bidder's rings wait for the last bid's comet to land.
        waveActive: gameModel !== null && gameModel.biddingPhase && gameModel.biddingPlayer === seat
        waveDelay: view.lastBidHadComet ? pendingBidTimer.interval : 0
        onWaveDelayConsumed: view.lastBidHadComet = false
    }

    component SeatPlate: BidPlate {
        property int side: 0
        readonly property int seat: view.getActualPlayerIndex(side)
        objectName: "bidPlate" + side
        width: view.avatarSide * 1.07
        height: 0.05 * view.height
        pictureSize: 0.038 * view.height
        bidText: view.getPlayerBidValue(seat)
        suitSymbol: view.getPlayerBidSymbol(seat)
        isCoincher: view.hasModel && gameModel.isCoinched && gameModel.coinchedByPlayerIndex === seat
        isLastBidder: view.hasModel && gameModel.lastBidderIndex === seat
        biddingPhase: view.biddingPhase
    }

    ScorePanel {
        objectName: "scorePanel"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 0.01 * view.width
        width: 0.225 * view.width
        height: 0.2 * view.height
        readonly property bool teamOne: view.myPosition % 2 === 0
        ourManche: !view.hasModel ? 0 : teamOne ? gameModel.scoreTeam1 : gameModel.scoreTeam2
        ourTotal: !view.hasModel ? 0 : teamOne ? gameModel.scoreTotalTeam1 : gameModel.scoreTotalTeam2
        theirManche: !view.hasModel ? 0 : teamOne ? gameModel.scoreTeam2 : gameModel.scoreTeam1
        theirTotal: !view.hasModel ? 0 : teamOne ? gameModel.scoreTotalTeam2 : gameModel.scoreTotalTeam1
    }

    CoincheButton {
        id: coincheButton
        objectName: "coincheButton"
        readonly property bool opposingBidStands: view.hasModel && gameModel.lastBidValue > 0
                                                  && gameModel.lastBidValue !== 14
                                                  && !gameModel.isCoinched && !gameModel.isSurcoinched
                                                  && gameModel.lastBidderIndex >= 0
                                                  && gameModel.lastBidderIndex % 2 !== gameModel.playerIndex % 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 0.015 * view.width
        // Taller than wide, the hand spans the width: the button stands above it.
        anchors.bottomMargin: view.narrow ? view.height - southGroup.y + 0.015 * view.width : 0.015 * view.width
        width: view.narrow ? 0.3 * view.width : 0.15 * view.width
        height: view.narrow ? 0.09 * view.height : 0.2 * view.height
        textSize: view.narrow ? 0.05 * view.width : 0.043 * view.height
        // It waits for the bid's comet: the bid is on its plate first.
        visible: opposingBidStands && view.biddingPhase && view.annoncePanelReady && !gameModel.showCoincheAnimation
                 && !gameModel.showSurcoincheAnimation && !view.isBelote
        enabled: opposingBidStands
        onClicked: gameModel.coincheBid()
    }

    SurcoincheOffer {
        objectName: "surcoincheOffer"
        x: table.x + (table.width - width) / 2
        y: table.y + (table.height - height) / 2
        width: table.width * 0.45
        height: table.height * 0.4
        timeLeft: view.hasModel ? gameModel.surcoincheTimeLeft : 0
        totalTime: view.hasModel ? gameModel.surcoincheTime : 10
        visible: tableState.panel === TableState.SurcoincheOffer
        onSurcoinche: gameModel.surcoincheBid()
    }

    SurcoincheWaiting {
        objectName: "surcoincheWaiting"
        x: table.x + (table.width - width) / 2
        y: table.y + (table.height - height) / 2
        // Upright, the box keeps its landscape shape, across the felt.
        width: view.narrow ? table.width * 0.75 : table.width * 0.4
        height: view.narrow ? width * 0.27 : table.height * 0.25
        timeLeft: view.hasModel ? gameModel.surcoincheTimeLeft : 0
        totalTime: view.hasModel ? gameModel.surcoincheTime : 10
        visible: tableState.panel === TableState.SurcoincheWaiting
    }

    // The game's animations over the table, by depth: rocket 99; comet,
    // explosions and golden words 100; saucer 150; greeting 200; deal 1000.
    CoincheRocket {
        id: rocket
        z: 99
        x: table.x
        y: table.y
        width: table.width
        height: table.height
        onLanded: {
            // A window already open (a slow frame rate) keeps its box clear.
            if (!view.surcoincheBoxShown)
                coincheExplosion.fire()
        }
    }

    BidCometAnimation {
        id: bidComet
        z: 100
        anchors.fill: parent
    }

    component TableBlast: TableExplosion {
        z: 100
        x: table.x + (table.width - width) / 2
        y: table.y + (table.height - height) / 2
        width: 0.7 * table.width
        height: view.narrow ? 0.35 * table.width : 0.5 * table.height
        minRatio: view.minRatio
    }

    TableBlast {
        id: coincheExplosion
        objectName: "coincheExplosion"
        lifetimeMs: view.hasModel ? gameModel.coincheExplosionMs : 2000
        text: qsTr("COINCHE !")
        mainColor: "#FF8800"
        secondaryColor: "#FFAA00"
        particleColor1: "#FF4400"
        particleColor2: "#FF8800"
        particleColor3: "#FFCC00"
        sound: "qrc:/resources/sons/explosion.flac"
    }

    TableBlast {
        id: surcoincheExplosion
        objectName: "surcoincheExplosion"
        text: qsTr("SURCOINCHE !")
        mainColor: "#FF0088"
        secondaryColor: "#FF44AA"
        particleColor1: "#CC0066"
        particleColor2: "#FF0088"
        particleColor3: "#FF66BB"
        sound: "qrc:/resources/sons/explosion-echo.wav"
    }

    component GoldenWord: FlagText {
        z: 100
        width: (view.narrow ? 0.8 : 0.5) * table.width
        height: view.narrow ? 0.25 * table.width : 0.3 * table.height
        font.family: "serif"
        font.italic: true
        font.pixelSize: Math.max(1, 0.5 * height)
        color: "#D4AF37"
    }

    GoldenWord {
        objectName: "beloteText"
        x: table.x + (table.width - width) / 2
        y: table.y + (table.height - height) / 2
        text: "Belote"
        font.weight: Font.DemiBold
        styleColor: "#40000000"
        shown: view.hasModel && gameModel.showBeloteAnimation
    }

    GoldenWord {
        objectName: "rebeloteText"
        x: table.x + (table.width - width) / 2
        y: table.y + (table.height - height) / 2
        text: "Rebelote"
        font.weight: Font.DemiBold
        styleColor: "#40000000"
        shown: view.hasModel && gameModel.showRebeloteAnimation
    }

    // In the lower part of the table, clear of the words above and of the
    // saucer's recap.
    GoldenWord {
        objectName: "capotText"
        x: (view.width - width) / 2
        y: table.y + table.height - height - 0.05 * view.height
        text: "CAPOT"
        font.weight: Font.Black
        styleColor: "#8B0000"
        fromScale: 0.5
        scaleEasing: Easing.OutBack
        shown: view.hasModel && gameModel.showCapotAnimation
    }

    UfoNewMancheAnimation {
        id: ufo
        z: 150
        // Upright, it comes down below the partner's seat, and its texts
        // are sized on the width.
        x: table.x
        y: view.narrow ? northGroup.y + northGroup.height : table.y
        width: table.width
        height: table.y + table.height - y
        minRatio: view.narrow ? view.width / 1200 : view.minRatio
        localPosition: networkManager.myPosition
        onAnimationFinished: {
            if (!view.gameOverAfterRecap)
                return
            view.gameOverAfterRecap = false
            view.showGameOverPopup = true
        }
    }

    FlagText {
        objectName: "goodGameText"
        z: 200
        width: 0.7 * table.width
        height: 0.3 * table.height
        anchors.centerIn: parent
        text: qsTr("Bonne partie !")
        font.bold: true
        font.pixelSize: Math.max(1, (view.narrow ? 0.075 * view.width : 0.09 * view.height))
        color: "#CDF7F7"
        styleColor: "transparent"
        fadeMs: 600
        fromScale: 0.3
        scaleMs: 800
        scaleEasing: Easing.OutBack
        shown: view.hasModel && gameModel.showGoodGameAnimation
    }

    DealPackets {
        z: 1000
        anchors.fill: parent
        phase: view.hasModel ? gameModel.distributionPhase : 0
        dealerPosition: view.hasModel ? gameModel.dealerPosition : 0
        intervalMs: view.hasModel ? gameModel.dealCardIntervalMs : 720
        flightMs: view.hasModel ? gameModel.dealFlightDurationMs : 500
        sideOf: seat => view.getVisualPosition(seat)
    }

    EmojiReaction { id: southEmoji; objectName: "southEmoji"; width: 0.08 * view.width; height: width }
    EmojiReaction { id: westEmoji; width: 0.08 * view.width; height: width }
    EmojiReaction { id: northEmoji; width: 0.08 * view.width; height: width }
    EmojiReaction { id: eastEmoji; width: 0.08 * view.width; height: width }

    // Top left: leaving, and the previous trick.
    Row {
        z: 500
        x: 0.02 * view.width
        y: 0.02 * view.height
        spacing: 0.02 * view.width

        TableButton {
            objectName: "leaveButton"
            width: 0.10 * view.height
            height: 0.12 * view.height
            baseColor: "#ff3333"
            hoverColor: "#cc0000"
            pressedColor: "#aa0000"
            borderColor: "#ff6666"
            borderWidth: 2
            radius: 5
            iconSource: "qrc:/resources/icons/exit.svg"
            iconInset: 0.2
            onClicked: {
                exitPopup.isTraining = networkManager.isTraining
                exitPopup.visible = true
            }
        }

        LastTrick {
            objectName: "lastTrick"
            width: 0.15 * view.width
            cards: view.hasModel ? gameModel.lastPliCards : []
            trumpSuit: view.hasModel ? gameModel.lastBidSuitValue : -1
            sideOf: seat => view.getVisualPosition(seat)
            visible: cards.length > 0 && !view.biddingPhase
        }
    }

    // Bottom left: emoji reactions.
    MouseArea {
        objectName: "emojiMenuCatcher"
        z: 499
        anchors.fill: parent
        visible: emojiButton.emojiMenuOpen
        onClicked: emojiButton.emojiMenuOpen = false
    }

    EmojiMenu {
        id: emojiMenu
        objectName: "emojiMenu"
        z: 501
        x: emojiButton.x
        y: emojiButton.y - 0.01 * view.height - height
        width: 0.15 * view.height
        // Up to the leave button's row, never over it (0.02 H + 0.12 H, and
        // a gap like the one above the emoji button).
        height: emojiButton.y - 0.01 * view.height - 0.15 * view.height
        visible: emojiButton.emojiMenuOpen
        sources: view.emojiSources
        onPicked: emojiId => {
            emojiButton.emojiMenuOpen = false
            if (!emojiButton.canSendEmoji)
                return
            networkManager.sendEmoji(emojiId)
            emojiButton.canSendEmoji = false
            emojiCooldown.restart()
        }
    }

    TableButton {
        id: emojiButton
        objectName: "emojiButton"
        property bool emojiMenuOpen: false
        property bool canSendEmoji: true
        z: 500
        anchors.left: parent.left
        anchors.leftMargin: 0.01 * view.width
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 0.06 * view.height
        width: 0.08 * view.height
        height: 0.1 * view.height
        baseColor: "#00bcd4"
        hoverColor: "#008faf"
        pressedColor: "#006080"
        borderColor: "#4dd0e1"
        borderWidth: 2
        radius: 5
        iconSource: "qrc:/resources/icons/emoji-happy.svg"
        iconInset: 0.1
        onClicked: emojiMenuOpen = !emojiMenuOpen

        Timer {
            id: emojiCooldown
            interval: 3000
            onTriggered: emojiButton.canSendEmoji = true
        }
    }

    LinkLostNotice {
        objectName: "linkLostNotice"
        z: 998
        anchors.horizontalCenter: parent.horizontalCenter
        // Under the partner's seat, above the trick.
        y: northGroup.y + northGroup.height + 0.01 * view.height
        unit: view.minRatio
    }

    Loader {
        objectName: "botReplacementLoader"
        z: 999
        anchors.fill: parent
        active: view.showBotReplacementPopup
        sourceComponent: BotReplacementPopup {
            message: view.botReplacementMessage
            onOkClicked: networkManager.requestRehumanize()
        }
    }

    Loader {
        objectName: "gameOverLoader"
        z: 1000
        anchors.fill: parent
        active: view.showGameOverPopup
        sourceComponent: GameOverPopup {
            winnerTeam: view.gameOverWinner
            scoreTeam1: view.gameOverScoreTeam1
            scoreTeam2: view.gameOverScoreTeam2
            myPosition: view.myPosition
            playerNames: [view.getPlayerName(0), view.getPlayerName(1), view.getPlayerName(2), view.getPlayerName(3)]
            dealAudit: networkManager.dealAudit
            reviewId: networkManager.lastReviewId
            onReturnToMenu: view.returnToMainMenu()
            onReviewRequested: view.callWindow("openGameReview", reviewId)
        }
    }

    ExitGamePopup {
        id: exitPopup
        objectName: "exitPopup"
        z: 1000
        onConfirmExit: {
            if (view.hasModel)
                gameModel.forfeit()
            view.returnToMainMenu()
        }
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
