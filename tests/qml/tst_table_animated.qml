// Whole training games through the table with the animations and sound
// effects on, against our server: they still reach the end-of-game popup,
// and a click on a panel that an animation holds back is never taken.
import QtQuick
import QtTest
import "qrc:/qml"

TableTestCase {
    name: "TableAnimated"

    property int heldBackClicks: 0
    property var seen: ({})

    function see(what) {
        if (!seen[what]) {
            seen[what] = true
            console.log("animated table: saw", what)
        }
    }

    // What an animation holds back right now: the deal, the greeting, the
    // saucer, a bid comet in flight.
    function heldBack() {
        return gameModel.distributionPhase !== 0 || gameModel.showGoodGameAnimation
                || table.ufoNewMancheAnimationVisible || !table.annoncePanelReady
    }

    function noteAnimations() {
        if (gameModel.distributionPhase !== 0 && findChild(table, "dealPackets").flying)
            see("deal packets")
        if (table.ufoNewMancheAnimationVisible)
            see("saucer")
        if (findChild(table, "bidComet").running)
            see("bid comet")
        if (findChild(table, "coincheRocket").flying)
            see("coinche rocket")
        if (gameModel.showGoodGameAnimation)
            see("greeting")
    }

    function overLiveControl(at) {
        for (const name of ["coincheButton", "surcoincheOffer"]) {
            const control = findChild(table, name)
            if (!control || !control.visible)
                continue
            const p = control.mapFromItem(table, at.x, at.y)
            if (p.x >= 0 && p.y >= 0 && p.x <= control.width && p.y <= control.height)
                return true
        }
        return false
    }

    // On the local turn to bid while something holds the panel back: it is
    // hidden, and a click where its button stands sends nothing. Counting
    // what was sent runs the event loop (an animation may end meanwhile), so
    // the count comes first and the state is read right before the click.
    function tryHeldBackPanel(panel, button) {
        if (!gameModel || !button)
            return
        const before = sentCount("makeBid")
        if (!gameModel.biddingPhase || gameModel.biddingPlayer !== gameModel.myPosition || !heldBack())
            return
        verify(!panel.visible, "the panel is held back")
        const at = button.mapToItem(table, button.width / 2, button.height / 2)
        // The coinche button and the surcoinche offer are not held back: a
        // click that lands on one of them is a real bid.
        if (overLiveControl(at))
            return
        mouseClick(table, at.x, at.y)
        compare(sentCount("makeBid"), before, "a held-back panel takes no click")
        ++heldBackClicks
    }

    function animatedCoincheStep() {
        noteAnimations()
        const panel = findChild(table, "annoncesPanel")
        tryHeldBackPanel(panel, findChild(panel, "passButton"))
        coincheStep()
    }

    function animatedBeloteStep() {
        noteAnimations()
        const panel = findChild(currentScreen().gameView, "beloteAnnoncesPanel")
        if (panel && gameModel.retourneeSuit >= 0)
            tryHeldBackPanel(panel, findChild(panel, "prendreButton"))
        beloteStep()
    }

    function init() {
        AudioSettings.saveEffectsEnabled(true)
        heldBackClicks = 0
        seen = {}
    }

    function test_1_coinche_game_animated() {
        startTraining(0)
        playToTheEnd(animatedCoincheStep, 600000)
        verify(seen["deal packets"], "the deal was animated")
        verify(seen["bid comet"], "a bid comet flew")
        verify(coinched && seen["coinche rocket"], "the coinche rocket flew")
        verify(heldBackClicks > 0, "the panel was tried while held back")
        console.log("animated table: held-back clicks", heldBackClicks, "saucer", seen["saucer"] === true)
        checkGameOverAndLeave()
    }

    function test_2_belote_game_animated() {
        startTraining(1)
        passesMade = 0
        playToTheEnd(animatedBeloteStep, 600000)
        verify(seen["deal packets"], "the deal was animated")
        checkGameOverAndLeave()
    }
}
