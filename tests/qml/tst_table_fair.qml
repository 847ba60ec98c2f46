// Whole training games on the real window against our game server that end
// on the verified mark: the client sent its contribution, the server listed
// it and committed to a seed, and every deal the player saw follows the
// seed revealed at the end. An account holder's game is kept: the popup
// opens its review, which steps through every card as it was played.
import QtQuick
import QtTest
import "tst_info_helpers.js" as Steps

TableTestCase {
    id: tc
    name: "TableFairDeals"
    when: windowShown

    property int newManchesBefore: 0

    function checkContributionListed() {
        const contribution = backend.sent("joinTraining").slice(-1)[0].shuffleContribution
        // The runs replay fixed deals: the contribution is the one named for tests.
        verify(/^[0-9a-f]{1,64}$/.test(contribution), "a contribution was sent: " + contribution)
        const found = backend.fromServer("gameFound").slice(-1)[0]
        verify(/^[0-9a-f]{64}$/.test(found.dealCommitment), "the server committed to its seed")
        compare(found.shuffleContributions[found.playerPosition], contribution)
        newManchesBefore = backend.fromServer("newManche").length
        return found.dealCommitment
    }

    function checkVerifiedMark(commitment) {
        const loader = findChild(table, "gameOverLoader")
        tryCompare(loader, "status", Loader.Ready, 10000)
        const popup = loader.item
        const mark = findChild(popup, "verifiedDealsMark")
        tryCompare(mark, "visible", true, 3000)
        const audit = networkManager.dealAudit
        compare(audit.state, "verified", audit.verdictText)
        const over = backend.fromServer("gameOver").slice(-1)[0]
        verify(/^[0-9a-f]{64}$/.test(over.dealSeed), "the seed is revealed")
        compare(over.dealCommitment, commitment)
        // Every deal dealt to the player was checked: the first and each new one.
        const deals = 1 + backend.fromServer("newManche").length - newManchesBefore
        compare(audit.dealsChecked, deals)
        const verdict = findChild(mark, "dealsVerdict").text
        verify(verdict.startsWith(deals === 1 ? "Donne vérifiée" : "Donnes vérifiées"), verdict)
        console.info("deals checked:", deals, "in", audit.checkMicroseconds, "µs")
        tryCompare(popup, "opacity", 1, 3000)
        shot(table.isBelote ? "belote_game_over_verified" : "game_over_verified")
    }

    // The strength chosen on the main menu is kept and goes with the
    // training request.
    function test_0_bot_level_choice() {
        const menu = mainMenuAsGuest("Gaston")
        const size = backend.shotsWindowSize()
        if (size !== "") {
            window.minimumWidth = 0
            window.width = Number(size.split("x")[0])
            window.height = Number(size.split("x")[1])
        }
        const chooser = findChild(menu, "botLevelChooser")
        verify(chooser.visible)
        compare(networkManager.trainingBotLevel, "expert")
        compare(findChild(chooser, "botLevel_expert").selected, true)
        mouseClick(findChild(chooser, "botLevel_debutant"))
        compare(networkManager.trainingBotLevel, "debutant")
        compare(findChild(chooser, "botLevel_debutant").selected, true)
        compare(findChild(chooser, "botLevel_expert").selected, false)
        shot("menu_bot_level")
        const requests = backend.sent("joinTraining").length
        mouseClick(findChild(menu, "trainingButton"))
        tryVerify(() => backend.sent("joinTraining").length > requests, 5000, "training asked for")
        compare(backend.sent("joinTraining").slice(-1)[0].botLevel, "debutant")
        tryVerify(() => currentTable() !== null, 20000, "the table is shown")
        table = currentTable()
        leaveGame()
        mouseClick(findChild(findChild(currentScreen(), "botLevelChooser"), "botLevel_expert"))
        compare(networkManager.trainingBotLevel, "expert")
    }

    function test_1_coinche_game_verified() {
        startTraining(0)
        const commitment = checkContributionListed()
        playToTheEnd(coincheStep, 240000)
        checkVerifiedMark(commitment)
        checkGameOverAndLeave()
    }

    function test_2_belote_game_verified() {
        startTraining(1)
        const commitment = checkContributionListed()
        playToTheEnd(beloteStep, 240000)
        checkVerifiedMark(commitment)
        checkGameOverAndLeave()
    }

    // An account holder's game, kept by the server: the popup's button opens
    // its review, whose every step is the card the server announced then,
    // and whose hands as dealt are the ones the player was given.
    function test_3_account_game_reviewed() {
        verify(backend.createAccount("Revue", "revue@exemple.fr", "motdepasse1"), "account Revue")
        const menu = Steps.signIn(tc, "revue@exemple.fr", "motdepasse1")
        compare(window.accountType, "account")
        const playedBefore = backend.fromServer("cardPlayed").length
        const dealsBefore = backend.fromServer("newManche").length
        const bidsBefore = backend.fromServer("bidMade").length
        startTraining(0, menu)
        const found = backend.fromServer("gameFound").slice(-1)[0]
        playToTheEnd(coincheStep, 240000)
        const loader = findChild(table, "gameOverLoader")
        tryCompare(loader, "status", Loader.Ready, 20000)
        const popup = loader.item
        const over = backend.fromServer("gameOver").slice(-1)[0]
        verify(/^[0-9a-f]{32}$/.test(over.reviewId), "the game was kept: " + over.reviewId)
        compare(networkManager.lastReviewId, over.reviewId)
        const button = findChild(popup, "reviewGameButton")
        tryCompare(button, "visible", true)
        tryCompare(popup, "opacity", 1, 3000)
        shot("game_over_review_button")
        mouseClick(button)

        tryVerify(() => currentScreen() && currentScreen().objectName === "gameReviewView", 10000, "the review")
        tryCompare(window.stackView, "busy", false)
        const view = currentScreen()
        compare(backend.sent("getGameReview").slice(-1)[0].id, over.reviewId)
        tryCompare(view.review, "loaded", true, 10000)
        const review = view.review
        compare(review.seat, found.playerPosition)
        verify(review.verdictText.startsWith("Donne"), review.verdictText)
        Steps.activate(tc)

        const played = backend.fromServer("cardPlayed").slice(playedBefore)
        // The auction as announced, bid by bid.
        const announced = backend.fromServer("bidMade").slice(bidsBefore)
        // The hands the player was given, deal by deal (redeals included).
        const dealt = [found.myCards].concat(backend.fromServer("newManche").slice(dealsBefore).map(m => m.myCards))
        const key = c => c.value + "/" + c.suit
        compare(review.mancheCount, dealt.length)
        let next = 0
        let bidders = []
        for (let m = 0; m < review.mancheCount; ++m) {
            compare(review.mancheIndex, m)
            compare(review.step, 0)
            bidders = bidders.concat(review.bids.map(b => b.seat))
            compare(review.hands[review.seat].map(key).sort(), dealt[m].map(key).sort(), "manche " + (m + 1) + " as dealt")
            for (let step = 1; step <= review.stepCount; ++step) {
                keyClick(Qt.Key_Right)
                compare(review.step, step)
                const shown = review.trick[review.trick.length - 1]
                const card = played[next++]
                compare(shown.seat, card.playerIndex, "card " + next)
                compare(shown.value, card.cardValue, "card " + next)
                compare(shown.suit, card.cardSuit, "card " + next)
            }
            if (m + 1 < review.mancheCount)
                keyClick(Qt.Key_Right)
        }
        compare(next, played.length, "every card played is in the review")
        compare(bidders, announced.map(b => b.playerIndex), "the auction as announced")
        console.info("review stepped through", next, "cards in", review.mancheCount, "manche(s); analysed:", review.analysed)
        verify(review.atEnd)
        compare(review.gameScore, [over.scoreTeam1, over.scoreTeam2])
        shot("review_after_game")

        // The coach's entries arrive once the server has analysed the game:
        // one for each card of the player's, at the place it was played.
        tryCompare(review, "analysed", true, 60000)
        compare(review.mancheIndex, review.mancheCount - 1, "the place is kept")
        compare(review.step, review.stepCount, "the place is kept")
        let costly = null
        for (let m = 0; m < review.mancheCount; ++m) {
            review.goTo(m, 0)
            for (const play of review.seatPlays) {
                verify(play.analysed, "manche " + (m + 1) + ", card " + play.step + " analysed")
                review.goTo(m, play.step)
                compare(review.coachEntry.seat, review.seat)
                compare(review.coachEntry.played.value, play.value)
                if (play.marked && !costly)
                    costly = [m, play.step]
            }
        }
        console.info("coach: costly card of the player's:", JSON.stringify(costly))
        if (costly) {
            review.goTo(costly[0], costly[1])
            tryCompare(findChild(view, "coachNote"), "visible", true)
            verify(findChild(view, "coachNote").text.startsWith("Cette carte a coûté"), findChild(view, "coachNote").text)
        } else {
            review.goTo(0, 4)
        }
        shot("review_coach_after_game")
        keyClick(Qt.Key_Escape)
        waitForMainMenu()
    }
}
