// Whole training games on the real window against our game server, played
// only through the table: panels, the coinche button and clicks on cards.
// The server ends a game at a low score and uses a fixed seed, so a run
// always meets the same deals.
import QtQuick
import QtTest

TableTestCase {
    name: "Table"

    function test_1_coinche_game() {
        startTraining(0)
        playToTheEnd(coincheStep, 240000)
        verify(passesMade > 0, "a pass was made on the panel")
        verify(coinched, "a coinche was made with the button")
        verify(sentCount("makeBid") > 0, "pass and coinche are bids on the wire")
        verify(cardsPlayed >= 8, "every trick had a card from the hand: " + cardsPlayed)
        verify(refusedClickChecked, "a refused card was clicked")
        verify(offTurnClickChecked, "a card was clicked out of turn")
        verify(surcoincheWindowWatched, "a surcoinche window was watched")
        checkGameOverAndLeave()
    }

    function test_2_belote_game() {
        startTraining(1)
        const view = currentScreen().gameView
        compare(view.objectName, "beloteView")
        passesMade = 0
        playToTheEnd(beloteStep, 240000)
        verify(passesMade > 0, "a pass on the belote panel")
        verify(cardsPlayed >= 8)
        checkGameOverAndLeave()
    }

    // A bid from the panel reaches the server and shows on the player's
    // plate; then leaving: "Non, continuer" keeps the game, "Oui, quitter"
    // forfeits it.
    function test_3_bid_then_leave() {
        const forfeits = sentCount("forfeit")
        startTraining(0)
        bidOnPanel = true
        tryVerify(() => {
            coincheStep()
            return bidsMade > 0 || !gameModel.biddingPhase && gameModel.distributionPhase === 0
        }, 60000, "the panel offered a bid")
        bidOnPanel = false
        verify(bidsMade > 0, "a bid was made on the panel")
        const bid = backend.sent("makeBid").find(m => m.bidValue >= 1 && m.bidValue <= 9)
        verify(bid !== undefined, "the bid reached the server")
        compare(bid.suit !== undefined ? bid.suit : bid.suitValue, 3)
        const plate = findChild(table, "bidPlate0")
        tryVerify(() => plate.bidText !== "" && plate.bidText !== "Passe", 5000, "the bid shows on the plate")
        const popup = findChild(table, "exitPopup")
        mouseClick(findChild(table, "leaveButton"))
        compare(popup.visible, true)
        shot("leave_popup")
        compare(popup.isTraining, true)
        compare(findChild(popup, "defeatWarning").visible, false, "no defeat in training")
        mouseClick(findChild(popup, "cancelExitButton"))
        compare(popup.visible, false)
        compare(currentTable(), table, "the game goes on")
        compare(sentCount("forfeit"), forfeits, "no forfeit sent")
        leaveGame()
    }

    // The link drops while the player holds the trick up: the table that
    // comes back shows the same hand and the same cards on the trick. (A
    // game found again while the model is held updates it in place: no
    // gameFound signal reaches the views, so the test reads the wire.)
    function test_4_link_cut_mid_trick() {
        startTraining(0)
        tryVerify(() => {
            if (myTurnToPlay() && gameModel.currentPli.length > 0 && gameModel.pliWinnerId < 0)
                return true
            // Bid nothing, play until a trick waits on this seat with cards on it.
            const panel = findChild(table, "annoncesPanel")
            if (panel.visible) {
                mouseClick(findChild(panel, "passButton"))
                tryCompare(panel, "visible", false)
                return false
            }
            playStep()
            return false
        }, 120000, "a trick with cards waits on the player")
        const hand = handSnapshot()
        const trick = trickSnapshot()
        const model = gameModel
        const links = backend.serverLinkCount()
        const registers = sentCount("register")
        const found = backend.fromServer("gameFound").length
        const replacements = backend.fromServer("botReplacement").length
        backend.cutServerLink()
        tryVerify(() => backend.serverLinkCount() > links, 10000, "the client opens a new link")
        tryVerify(() => sentCount("register") > registers, 10000, "the client signs in again")
        const register = backend.sent("register")[registers]
        compare(register.wasInGame, true, "the client says it was in a game")
        tryVerify(() => backend.fromServer("gameFound").length > found, 20000, "the server sends the game again")
        compare(backend.fromServer("gameFound")[found].reconnection, true, "the server resumes the game")
        compare(gameModel, model, "the game resumes in the same model")
        compare(currentTable(), table, "on the same table")
        tryVerify(() => handSnapshot() === hand, 10000, "the same hand: " + hand + " / " + handSnapshot())
        tryVerify(() => trickSnapshot() === trick, 10000, "the same trick: " + trick + " / " + trickSnapshot())
        tryCompare(findChild(table, "trickArea"), "count", gameModel.currentPli.length)
        // Back within the turn's allowance: the seat is still the player's,
        // no bot moved for it and no popup says one did.
        compare(backend.fromServer("botReplacement").length, replacements, "no bot replacement is announced")
        compare(findChild(table, "botReplacementLoader").active, false, "no bot popup")
        verify(myTurnToPlay(), "the turn is still the player's")
        const played = sentCount("playCard")
        playStep()
        verify(sentCount("playCard") > played, "the player plays on")
        leaveGame()
    }

    SignalSpy {
        id: botSpy
        signalName: "botReplacement"
    }

    // A turn left to run out: the server's bot takes the seat and the player
    // takes it back from the popup.
    function test_5_bot_takes_an_idle_seat() {
        botSpy.target = networkManager
        botSpy.clear()
        startTraining(0)
        const loader = findChild(table, "botReplacementLoader")
        tryCompare(loader, "status", Loader.Ready, 90000)
        compare(botSpy.count, 1)
        // The bot comes only once the player's own clock has run out: the
        // bidding panel's in the auction, the turn gauge in play.
        const panel = findChild(table, "annoncesPanel")
        if (gameModel.biddingPhase)
            compare(panel.timeRemaining, 0, "the panel's clock has run out")
        else
            compare(gameModel.playTimeRemaining, 0, "the turn gauge has run out")
        const popup = loader.item
        tryCompare(popup, "opacity", 1, 3000)
        shot("bot_popup")
        compare(findChild(popup, "botMessage").text, botSpy.signalArguments[0][0])
        verify(botSpy.signalArguments[0][0] !== "", "the server says why")
        const before = sentCount("rehumanize")
        mouseClick(findChild(popup, "rehumanizeButton"))
        tryVerify(() => sentCount("rehumanize") === before + 1, 5000, "rehumanize sent")
        tryCompare(loader, "active", false, 10000)
        leaveGame()
    }
}
