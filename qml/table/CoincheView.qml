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
    readonly property bool newMancheAnimationShowing: effects.saucer.visible

    property alias ufoNewMancheAnimationVisible: view.newMancheAnimationShowing
    property alias exitPopupVisible: overlays.exitShown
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
        popupOpen: overlays.exitShown || view.showBotReplacementPopup
        localBanner: networkManager.playerBanner
    }

    function getVisualPosition(actualPlayerIndex: int): int {
        return hasModel && actualPlayerIndex >= 0 && actualPlayerIndex < 4 ? tableState.sideOfSeat[actualPlayerIndex] : 0
    }

    function getPlayerName(actualPlayerIndex: int): string {
        return tableState.seats[actualPlayerIndex]?.name ?? ""
    }

    function showPlayerStats(actualPlayerIndex: int) {
        if (actualPlayerIndex < 0 || actualPlayerIndex > 3 || tableState.statsAllowed[actualPlayerIndex] !== true)
            return
        const name = getPlayerName(actualPlayerIndex)
        overlays.statsPopup.hideFriendButton = name === networkManager.playerPseudo || accountType === "guest"
        overlays.statsPopup.loadPlayerStats(name)
        overlays.statsPopup.visible = true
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

    function plateOf(side: int): Item {
        return side >= 0 && side < 4 ? seats.bidPlates[side] : null
    }

    // Shows a reaction beside the avatar of the seat that sent it; the
    // player's own goes above their bid plate, which stands above the avatar.
    function showEmoji(playerIndex: int, emojiId: int) {
        const sources = tableState.emojiSources
        if (playerIndex < 0 || playerIndex > 3 || emojiId < 0 || emojiId >= sources.length)
            return
        const side = getVisualPosition(playerIndex)
        effects.showReaction(side, sources[emojiId], side === 0 ? seats.bidPlates[0] : seats.avatarBoxes[side])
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
            if (view.newMancheAnimationShowing)
                view.gameOverAfterRecap = true
            else
                view.showGameOverPopup = true
        }
        function onAchievementUnlocked(achievementId: string, tier: string) {
            overlays.showAchievement(achievementId, tier)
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
            effects.launchRocket(view.getVisualPosition(gameModel.coinchedByPlayerIndex))
            sounds.rocket.play()
        }
        // A surcoinche's explosion replaces whatever is left of the coinche's.
        function onShowSurcoincheAnimationChanged() {
            if (!gameModel.showSurcoincheAnimation)
                return
            effects.fireSurcoinche()
        }
    }

    // The surcoinche box is never drawn under the coinche's effects: the
    // server opens the window once they are over, and a late one ends here.
    readonly property bool surcoincheBoxShown: tableState.panel === TableState.SurcoincheOffer
                                               || tableState.panel === TableState.SurcoincheWaiting
    onSurcoincheBoxShownChanged: {
        if (surcoincheBoxShown)
            effects.clearCoincheEffects()
    }

    // Where the last bid's comet goes, in the view's coordinates.
    property point bidCometTarget
    signal bidCometLaunched(point target)
    onBidCometLaunched: target => effects.launchComet(target)

    Timer {
        id: pendingBidTimer
        interval: TableClocks.bidCometMs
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
            overlays.showFriendRequest(fromPseudo, fromAvatar)
        }
        function onNewMancheAnimation(lastBidderIndex: int, bidValue: int, contractSuccess: bool,
                                      pointsTeam1: int, pointsTeam2: int,
                                      scoreMancheTeam1: int, scoreMancheTeam2: int) {
            const ufo = effects.saucer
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
        x: seats.westGroup.x + seats.westGroup.width - 0.07 * view.width
        y: seats.northGroup.y + seats.northGroup.height - 0.17 * view.height
        width: seats.eastGroup.x + 0.07 * view.width - x
        height: seats.southGroup.y + 0.13 * view.height - y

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
            maxTime: TableClocks.bidSeconds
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

    TableSeats {
        id: seats
        // Sized with the view from the start: the hand's card size
        // is worked out from its first width.
        width: view.width
        height: view.height
        state: tableState
        hands: view.hands
        bannerDefs: view.bannerDefs
        handSideRoom: emojiButton.width + 0.02 * view.width
        saucerShowing: view.newMancheAnimationShowing
        waveWaits: view.lastBidHadComet
        waveDelayMs: pendingBidTimer.interval
        onAvatarClicked: seat => view.showPlayerStats(seat)
        onWaveDelayConsumed: view.lastBidHadComet = false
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
        anchors.bottomMargin: view.narrow ? view.height - seats.southGroup.y + 0.015 * view.width : 0.015 * view.width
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
        totalTime: TableClocks.surcoincheSeconds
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
        totalTime: TableClocks.surcoincheSeconds
        visible: tableState.panel === TableState.SurcoincheWaiting
    }

    // Over the seats and boxes, under the buttons (see the layer's depths).
    TableEffects {
        id: effects
        z: 99
        width: view.width
        height: view.height
        felt: table
        northGroup: seats.northGroup
        narrow: view.narrow
        minRatio: view.minRatio
        surcoincheBoxShown: view.surcoincheBoxShown
        onRecapFinished: {
            if (!view.gameOverAfterRecap)
                return
            view.gameOverAfterRecap = false
            view.showGameOverPopup = true
        }
    }

    DealPackets {
        z: 1000
        anchors.fill: parent
        phase: view.hasModel ? gameModel.distributionPhase : 0
        dealerPosition: view.hasModel ? gameModel.dealerPosition : 0
        intervalMs: TableClocks.dealCardIntervalMs
        flightMs: TableClocks.dealFlightDurationMs
        sideOf: seat => view.getVisualPosition(seat)
    }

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
            borderColor: Theme.error
            borderWidth: 2
            radius: 5
            iconSource: "qrc:/resources/icons/exit.svg"
            iconInset: 0.2
            onClicked: {
                overlays.exitPopup.isTraining = networkManager.isTraining
                overlays.exitPopup.visible = true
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
        sources: tableState.emojiSources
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
        y: seats.northGroup.y + seats.northGroup.height + 0.01 * view.height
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

    // Over everything, after the deal's packets at the same depth.
    TableOverlays {
        id: overlays
        z: 1000
        width: view.width
        height: view.height
        gameOverShown: view.showGameOverPopup
        winner: view.gameOverWinner
        scoreTeam1: view.gameOverScoreTeam1
        scoreTeam2: view.gameOverScoreTeam2
        myPosition: view.myPosition
        playerNames: [view.getPlayerName(0), view.getPlayerName(1), view.getPlayerName(2), view.getPlayerName(3)]
        onReturnToMenu: view.returnToMainMenu()
        onReviewRequested: reviewId => view.callWindow("openGameReview", reviewId)
        onForfeit: {
            if (view.hasModel)
                gameModel.forfeit()
            view.returnToMainMenu()
        }
    }
}
