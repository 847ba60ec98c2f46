// Whole training games on the real window against our game server that end
// on the verified mark: the client sent its contribution, the server listed
// it and committed to a seed, and every deal the player saw follows the
// seed revealed at the end.
import QtQuick
import QtTest

TableTestCase {
    name: "TableFairDeals"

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
}
