// Plays training games on the real window against our game server, only
// through the table: panels, the coinche button and clicks on cards. The
// steps below are one simple player; test files that play whole games derive
// from this and call them.
import QtQuick
import QtTest

WindowTestCase {
    id: tc
    when: windowShown

    property var table: null
    property bool coinched: false
    property bool bidOnPanel: false
    property int bidsMade: 0
    property int passesMade: 0
    property int cardsPlayed: 0
    property bool refusedClickChecked: false
    property bool offTurnClickChecked: false
    property bool surcoincheWindowWatched: false
    property bool finalRecapSeen: false

    // Screenshot runs (VIEW_SHOTS_DIR) take each state once, at the window
    // size they ask for.
    property var shotsTaken: ({})

    function shot(name) {
        const dir = backend.shotsDirectory()
        if (dir === "" || shotsTaken[name])
            return
        shotsTaken[name] = true
        waitForRendering(window.contentItem)
        grabImage(window.contentItem).save(dir + "/table_" + window.width + "x" + window.height + "_" + name + ".png")
    }

    function shotStates() {
        if (backend.shotsDirectory() === "" || !table || !gameModel)
            return
        if (gameModel.distributionPhase > 0)
            shot("deal")
        if (findChild(table, "annoncesPanel").visible)
            shot("coinche_panel")
        if (findChild(table, "coincheButton").visible)
            shot("coinche_button")
        if (findChild(table, "surcoincheWaiting").visible || findChild(table, "surcoincheOffer").visible)
            shot("surcoinche_box")
        if (gameModel.currentPli.length >= 2 && findChild(table, "lastTrick").visible)
            shot("trick_and_last_trick")
        else if (gameModel.currentPli.length >= 2)
            shot("trick")
    }

    SignalSpy {
        id: gameOverSpy
        signalName: "gameOver"
    }

    function initTestCase() {
        verify(backend.startServer(), "game server started and reached")
    }

    function cleanupTestCase() {
        closeWindow()
    }

    // A case that stopped half-way leaves its game, so that the next one
    // starts from the menu.
    function cleanup() {
        if (window && currentTable() && !findChild(currentTable(), "gameOverLoader").active) {
            table = currentTable()
            leaveGame()
        }
    }

    // Clicks a card of the local hand where it shows: the next card covers
    // all but a strip of it.
    // A click is a press and a release on the same card: it waits until the
    // hand has stopped sliding (it re-sorts when the trump is known).
    function clickCard(handCard) {
        const hand = findChild(table, "southHand")
        const strip = hand.cardWidth - hand.overlap
        tryVerify(() => southCards().every((c, i) => Math.abs(c.x - i * strip) < 0.5), 3000, "the hand is at rest")
        mouseClick(handCard, Math.min(handCard.width / 2, strip / 2), handCard.height / 2)
    }

    // The table of the game the window shows now (coinche or belote).
    function currentTable() {
        const screen = currentScreen()
        const view = screen && screen.gameView !== undefined ? screen.gameView : null
        if (!view)
            return null
        return view.table !== undefined ? view.table : view
    }

    // From the main menu given (else the one of the guest Gaston).
    function startTraining(mode, fromMenu) {
        const menu = fromMenu || mainMenuAsGuest("Gaston")
        window.selectedMode = mode
        mouseClick(findChild(menu, "trainingButton"))
        tryVerify(() => currentTable() !== null, 20000, "the table is shown")
        table = currentTable()
        const size = backend.shotsWindowSize()
        if (size !== "") {
            window.minimumWidth = 0
            window.width = Number(size.split("x")[0])
            window.height = Number(size.split("x")[1])
        }
        tryCompare(table, "hasModel", true)
        gameOverSpy.target = gameModel
        gameOverSpy.clear()
        coinched = false
        bidsMade = 0
        passesMade = 0
        cardsPlayed = 0
        return table
    }

    function southCards() {
        const hand = findChild(table, "southHand")
        const cards = []
        for (let i = 0; i < hand.count; ++i)
            cards.push(hand.itemAtIndex(i))
        return cards.filter(c => c !== null)
    }

    function handSnapshot() {
        return southCards().map(c => c.value + "/" + c.suit).join(" ")
    }

    function sentCount(type) {
        return backend.sent(type).length
    }

    function myTurnToPlay() {
        return gameModel && !gameModel.biddingPhase && gameModel.distributionPhase === 0
                && gameModel.currentPlayer === gameModel.myPosition
    }

    // A card the server refused for this turn: the click only selects it.
    function checkRefusedCardClick() {
        if (refusedClickChecked)
            return
        // Counted first: counting runs the event loop, the turn may move.
        const before = sentCount("playCard")
        const refused = southCards().find(c => !c.isPlayable)
        if (!refused || !myTurnToPlay())
            return
        verify(refused.card.isPlayable === false, "a refused card is dimmed on the player's turn")
        clickCard(refused)
        compare(refused.card.selected, true, "the click selects the refused card")
        compare(sentCount("playCard"), before, "no play is sent for a refused card")
        clickCard(refused)
        compare(refused.card.selected, false, "a second click restores it")
        refusedClickChecked = true
    }

    function checkOffTurnClick() {
        if (offTurnClickChecked || !gameModel)
            return
        const before = sentCount("playCard")
        if (gameModel.biddingPhase || gameModel.currentPlayer === gameModel.myPosition || gameModel.currentPlayer < 0)
            return
        const cards = southCards()
        if (cards.length === 0)
            return
        clickCard(cards[0])
        compare(cards[0].card.selected, false, "off turn, a click does not even select")
        compare(sentCount("playCard"), before, "no play is sent out of turn")
        offTurnClickChecked = true
    }

    // One step of a player who bids once, passes afterwards, coinches the
    // other team's bid whenever offered, and plays the first card allowed.
    function coincheStep() {
        shotStates()
        const coincheButton = findChild(table, "coincheButton")
        if (coincheButton.visible && coincheButton.enabled && !coinched) {
            console.log("table test: coinche over", gameModel.lastBidValue, "by seat", gameModel.lastBidderIndex)
            mouseClick(coincheButton)
            coinched = true
            return
        }
        const panel = findChild(table, "annoncesPanel")
        if (panel.visible && panel.opacity === 1) {
            const firstBid = findChild(panel, "bidButton0")
            // Bid the lowest when asked for a bid, else pass.
            if (bidOnPanel && bidsMade === 0 && firstBid.visible && firstBid.enabled) {
                console.log("table test: bid", firstBid.text)
                mouseClick(firstBid)
                tryCompare(panel.suitChooser, "opened", true)
                mouseClick(findChild(panel.suitChooser.contentItem, "suitButton3"))
                tryCompare(panel, "visible", false)
                ++bidsMade
            } else {
                console.log("table test: pass over", gameModel.lastBidValue)
                mouseClick(findChild(panel, "passButton"))
                tryCompare(panel, "visible", false)
                ++passesMade
            }
            return
        }
        playStep()
    }

    function playStep() {
        checkOffTurnClick()
        if (!myTurnToPlay())
            return
        const playable = southCards().find(c => c.isPlayable && c.canPlay)
        if (!playable)
            return
        checkRefusedCardClick()
        // The clock shows in the last seconds of a turn: the card goes at
        // once after its picture, and the reactions wait for another turn.
        if (backend.shotsDirectory() !== "" && cardsPlayed === 2 && !shotsTaken["clock"]) {
            tryVerify(() => gameModel.playTimeRemaining <= 4, 15000)
            shot("clock")
        } else if (backend.shotsDirectory() !== "" && cardsPlayed === 3 && !shotsTaken["emoji"]) {
            mouseClick(findChild(table, "emojiButton"))
            shot("emoji_menu")
            mouseClick(findChild(table, "emojiChoice1"))
            tryVerify(() => findChild(table, "southEmoji") && findChild(table, "southEmoji").visible, 5000)
            shot("emoji")
        }
        // Counting what was sent runs the event loop: the turn is read again
        // after it, right before the click.
        const before = sentCount("playCard")
        const card = southCards().find(c => c.isPlayable && c.canPlay)
        if (!myTurnToPlay() || !card)
            return
        const handSize = southCards().length
        clickCard(card)
        tryVerify(() => sentCount("playCard") > before, 5000, "the click plays the card")
        ++cardsPlayed
        // From the player's own card to the server's next turn the hand
        // keeps its light: no card of it is shaded.
        verify(southCards().every(c => c.card.isPlayable), "the hand is not dimmed after the player's card")
        if (backend.shotsDirectory() !== "" && cardsPlayed === 1) {
            wait(100)
            shot("hand_after_card")
        }
        // The card leaves the hand once the server has taken it.
        tryVerify(() => southCards().length < handSize || gameOverSpy.count > 0, 10000,
                  "the server takes the card")
    }

    function beloteStep() {
        const panel = findChild(currentScreen().gameView, "beloteAnnoncesPanel")
        if (panel && panel.visible)
            shot(gameModel.beloteBidRound === 1 ? "belote_round1" : "belote_round2")
        shotStates()
        // The player's turn as the model knows it: named by the server and
        // nothing sent for it yet.
        if (panel && panel.visible && gameModel.awaitingLocalBid) {
            const take = findChild(panel, "prendreButton")
            const round = gameModel.beloteBidRound
            const answered = backend.fromServer("bidMade").length
            const turns = backend.fromServer("gameState").length
            const errors = backend.fromServer("error").length
            const replaced = backend.fromServer("botReplacement").length
            if (round === 1) {
                // Pass the first turn once, take it the next time.
                mouseClick(passesMade === 0 ? findChild(panel, "beloteFirstPassButton") : take)
                if (passesMade === 0)
                    ++passesMade
                else
                    ++bidsMade
            } else {
                const suits = panel.secondRoundSuits
                mouseClick(findChild(panel, "suitChoice" + suits[0]))
                ++bidsMade
            }
            // The turn stays this seat's until the server announces the next
            // one, and it may come back to it in the second round within one
            // batch of messages: the server's words are waited for instead,
            // its taking of the bid and then its next announcement.
            tryVerify(() => backend.fromServer("bidMade").slice(answered)
                                   .some(m => m.playerIndex === gameModel.myPosition)
                            || backend.fromServer("error").length > errors,
                      10000, "the belote bid is taken (round " + round + ")")
            compare(backend.fromServer("error").slice(errors).map(m => m.message).join(" / "), "",
                    "the server refused nothing (bot replacements so far: "
                    + (backend.fromServer("botReplacement").length - replaced) + ")")
            tryVerify(() => backend.fromServer("gameState").length > turns || gameOverSpy.count > 0,
                      20000, "the next turn is announced")
            return
        }
        playStep()
    }

    function playToTheEnd(step, timeout) {
        finalRecapSeen = false
        tryVerify(() => {
            watchTable()
            if (gameOverSpy.count === 0)
                step()
            return gameOverSpy.count > 0
        }, timeout, "the game reaches its end")
    }

    // Checked at every step of a game: nothing covers the surcoinche boxes,
    // and the last manche's recap comes before the result.
    function watchTable() {
        if (!table)
            return
        const offer = findChild(table, "surcoincheOffer")
        const waiting = findChild(table, "surcoincheWaiting")
        if (offer.visible || waiting.visible) {
            if (!surcoincheWindowWatched)
                shot("surcoinche_window_start")
            surcoincheWindowWatched = true
            verify(!findChild(table, "coincheRocket").flying, "no rocket over the surcoinche box")
            verify(!findChild(table, "coincheExplosion").running, "no coinche explosion over the surcoinche box")
            verify(!findChild(table, "surcoincheExplosion").running, "no surcoinche explosion over the box")
        }
        const ufo = findChild(table, "ufoNewMancheAnimation")
        if (ufo.visible && ufo.closingText === "FIN DE LA PARTIE") {
            if (!finalRecapSeen)
                shot("final_recap")
            finalRecapSeen = true
            compare(findChild(table, "gameOverLoader").active, false, "the result waits for the recap")
        }
    }

    function checkGameOverAndLeave() {
        const loader = findChild(table, "gameOverLoader")
        tryVerify(() => {
            watchTable()
            return loader.status === Loader.Ready
        }, 20000, "the result follows the recap")
        verify(finalRecapSeen, "the last manche was summed up before the result")
        compare(findChild(table, "ufoNewMancheAnimation").visible, false, "the recap is over")
        const popup = loader.item
        tryCompare(popup, "opacity", 1, 3000)
        shot(table.isBelote ? "belote_game_over" : "game_over")
        const args = gameOverSpy.signalArguments[0]
        compare(popup.winnerTeam, args[0])
        compare(findChild(findChild(popup, "team1Box"), "teamScore").text, String(args[1]))
        compare(findChild(findChild(popup, "team2Box"), "teamScore").text, String(args[2]))
        compare(findChild(findChild(popup, "team1Box"), "teamNames").text,
                gameModel.getPlayerName(0) + " & " + gameModel.getPlayerName(2))
        compare(findChild(findChild(popup, "team2Box"), "teamNames").text,
                gameModel.getPlayerName(1) + " & " + gameModel.getPlayerName(3))
        verify(gameModel.getPlayerName(gameModel.myPosition) === "Gaston")
        const button = findChild(popup, "returnToMenuButton")
        compare(button.text, " RETOUR AU MENU ")
        tryCompare(popup, "opacity", 1, 3000)
        mouseClick(button)
        waitForMainMenu()
        compare(window.shouldLoadCoincheView, false)
        table = null
    }

    // Leaves the game in progress through the leave button.
    function leaveGame() {
        const before = sentCount("forfeit")
        mouseClick(findChild(table, "leaveButton"))
        mouseClick(findChild(findChild(table, "exitPopup"), "confirmExitButton"))
        tryVerify(() => sentCount("forfeit") === before + 1, 5000, "the forfeit is sent")
        waitForMainMenu()
        table = null
    }

    function trickSnapshot() {
        return gameModel.currentPli.map(e => e.playerId + ":" + e.value + "/" + e.suit).join(" ")
    }
}
