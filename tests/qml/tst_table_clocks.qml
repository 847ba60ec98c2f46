// The table's clocks against our server at its real pace: one click, one
// bid; a player whose link stays down past the turn's allowance finds the
// bot's move made and is told so on the way back.
import QtQuick
import QtTest

TableTestCase {
    name: "TableClocks"

    // A double click on "Passer" sends one pass: the panel closes from the
    // first click until the player's next turn, and the server has nothing
    // to refuse.
    function test_1_double_click_passes_once() {
        startTraining(0)
        const panel = findChild(table, "annoncesPanel")
        tryVerify(() => panel.visible && panel.opacity === 1, 60000, "the panel opens on the player's turn")
        const bids = sentCount("makeBid")
        const errors = backend.fromServer("error").length
        const turns = backend.fromServer("gameState").length
        mouseDoubleClickSequence(findChild(panel, "passButton"))
        compare(panel.visible, false, "the panel closes at the first click")
        compare(gameModel.awaitingLocalBid, false)
        tryVerify(() => sentCount("makeBid") > bids, 5000, "the pass is sent")
        // The server announces the next bidder: the panel stayed closed
        // until then and one pass went out.
        tryVerify(() => backend.fromServer("gameState").length > turns, 10000, "the next turn is announced")
        compare(sentCount("makeBid"), bids + 1, "one pass for a double click")
        compare(backend.fromServer("error").length, errors, "nothing for the server to refuse")
        leaveGame()
    }

    // The link drops on the player's turn in play and stays down past the
    // turn's allowance: a bot plays the card, and the player, back, finds it
    // played and the popup that says so.
    function test_2_link_down_past_the_allowance() {
        startTraining(0)
        tryVerify(() => {
            if (myTurnToPlay() && southCards().some(c => c.isPlayable))
                return true
            const panel = findChild(table, "annoncesPanel")
            if (panel.visible && panel.opacity === 1) {
                mouseClick(findChild(panel, "passButton"))
                tryCompare(panel, "visible", false)
            }
            return false
        }, 120000, "the player's turn to play")
        const handSize = southCards().length
        const replacements = backend.fromServer("botReplacement").length
        const links = backend.serverLinkCount()
        shot("before_link_lost")
        backend.holdServerLink(true)
        // The table says the link is down, in French, while it lasts.
        const notice = findChild(table, "linkLostNotice")
        tryCompare(notice, "visible", true, 20000)
        compare(findChild(notice, "linkLostText").text, "Connexion au serveur perdue, reconnexion en cours...")
        shot("link_lost_notice")
        // The server's allowance for a card is the gauge's 15 s and a second.
        const lost = Date.now()
        tryVerify(() => Date.now() - lost > (gameModel.maxPlayTime + 2) * 1000, 30000, "the allowance has run out")
        backend.holdServerLink(false)
        tryVerify(() => backend.serverLinkCount() > links, 15000, "the client opens a new link")
        tryCompare(notice, "visible", false, 15000)
        const loader = findChild(table, "botReplacementLoader")
        tryCompare(loader, "status", Loader.Ready, 20000)
        compare(backend.fromServer("botReplacement").length, replacements + 1)
        compare(findChild(loader.item, "botMessage").text, "Un bot a joué à votre place pendant votre absence.")
        tryVerify(() => southCards().length < handSize, 10000, "the bot played the player's card")
        mouseClick(findChild(loader.item, "rehumanizeButton"))
        tryCompare(loader, "active", false, 10000)
        leaveGame()
    }
}
