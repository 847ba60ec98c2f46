// The table's animations in the real table, with a game model on the same
// hand-driven clock (frameClock): what each animation holds back, and when it
// lets go, to the millisecond.
import QtQuick
import QtTest
import "qrc:/qml"

Item {
    id: stage
    width: 1280
    height: 720

TestCase {
    id: tc
    name: "TableAnimationFrames"
    when: windowShown

    property var table: null
    property var model: null

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, tc, { target: target, signalName: signalName })
    }

    function runTo(start, at) {
        const left = start + at - frameClock.now
        verify(left >= 0, "the clock does not go back: " + at)
        frameClock.advance(left)
    }

    function initTestCase() {
        frameClock.frameMs = 16
        frameClock.advance(32)
        verify(frameClock.driving, "the views' animations run on the test's clock")
        AudioSettings.musicEnabled = false
    }

    // A table over a model on mySeat: restored in its auction, or a new game.
    function openTable(mySeat, newGame) {
        networkManager.myPosition = mySeat
        model = frameClock.makeGameModel(mySeat, newGame === true)
        const component = Qt.createComponent("qrc:/qml/CoincheView.qml")
        compare(component.status, Component.Ready, component.errorString())
        table = component.createObject(stage, { width: stage.width, height: stage.height })
        verify(table)
        compare(table.hasModel, true)
        return table
    }

    function init() {
        AudioSettings.effectsEnabled = true
        DisplaySettings.antiClockwisePlay = true
    }

    // The table goes before its model.
    function cleanup() {
        if (table)
            table.destroy()
        table = null
        wait(0)
        frameClock.dropGameModel()
        model = null
    }

    // Clicks where an item is, whether it shows or not.
    function clickWhere(item) {
        const at = item.mapToItem(table, item.width / 2, item.height / 2)
        mouseClick(table, at.x, at.y)
    }

    // A bid by the seat before the local player: the comet flies 400 ms to
    // that seat's plate, where the bid shows on impact; until then the local
    // panel is hidden and a click where it stands does nothing. The local
    // player's rings start as the comet lands.
    function test_comet_holds_the_panel_back() {
        openTable(0)
        const bids = spy(model, "bidMadeLocally")
        const panel = findChild(table, "annoncesPanel")
        const passButton = findChild(panel, "passButton")
        const comet = findChild(table, "bidComet")
        const wave = findChild(findChild(table, "seatAvatar0"), "bidWave")
        // Seat 3 sits west with anticlockwise play.
        const westPlate = findChild(table, "bidPlate1")
        model.updateGameState({ biddingPhase: true, biddingPlayer: 3, currentPlayer: 3 })
        frameClock.advance(16)
        // Seat 3 bids 80 in hearts; the turn passes on.
        frameClock.playerAction(3, "makeBid", { value: 1, suit: 3 })
        model.updateGameState({ biddingPlayer: 0, currentPlayer: 0 })
        const t0 = frameClock.now
        compare(comet.running, true)
        const target = westPlate.mapToItem(table, westPlate.width / 2, westPlate.height / 2)
        fuzzyCompare(comet.targetX, target.x, 0.01)
        fuzzyCompare(comet.targetY, target.y, 0.01)
        compare(table.annoncePanelReady, false)
        runTo(t0, 200)
        compare(panel.visible, false, "held back while the comet flies")
        compare(westPlate.bidText, "", "the bid waits for the comet")
        clickWhere(passButton)
        compare(bids.count, 0, "a click on the held-back panel does nothing")
        runTo(t0, 399)
        compare(panel.visible, false)
        compare(wave.ring1.opacity, 0, "the next bidder's rings wait for the impact")
        runTo(t0, 400)
        compare(panel.visible, true, "released at the impact")
        compare(westPlate.bidText, "80")
        compare(table.lastBidHadComet, false, "the delayed rings consumed the comet")
        runTo(t0, 416)
        verify(wave.ring1.opacity > 0.5, "the rings start at the impact")
        clickWhere(passButton)
        compare(bids.count, 1, "the released panel takes the click")
        runTo(t0, 1300)
        compare(comet.visible, false)
    }

    // The rocket leaves from the side the coincher is shown on, lands at
    // 3008 ms and sets off the coinche explosion for 2000 ms, with sound.
    function test_rocket_from_the_coincher_data() {
        return [
            { tag: "anticlockwise: seat 1 east", anti: true, side: 3 },
            { tag: "clockwise: seat 1 west", anti: false, side: 1 }
        ]
    }

    function test_rocket_from_the_coincher(data) {
        DisplaySettings.antiClockwisePlay = data.anti
        openTable(0)
        const rocket = findChild(table, "coincheRocket")
        const explosion = findChild(table, "coincheExplosion")
        frameClock.playerAction(2, "makeBid", { value: 1, suit: 3 })
        frameClock.advance(400)
        frameClock.playerAction(1, "makeBid", { value: 12, suit: 0 })
        const t0 = frameClock.now
        compare(model.showCoincheAnimation, true)
        compare(rocket.flying, true)
        compare(rocket.side, data.side)
        const table_ = findChild(table, "table")
        const start = rocket.picture.mapToItem(table_, rocket.picture.width / 2, rocket.picture.height / 2)
        fuzzyCompare(start.x, data.side === 3 ? 0.95 * table_.width : 0.05 * table_.width, 0.5)
        runTo(t0, 3007)
        compare(explosion.running, false)
        runTo(t0, 3008)
        compare(rocket.flying, false)
        compare(explosion.running, true, "the explosion as the rocket lands")
        compare(explosion.visible, true)
        runTo(t0, 3008 + 1999)
        compare(explosion.running, true)
        runTo(t0, 3008 + 2000)
        compare(explosion.running, false)
        compare(explosion.visible, false)
    }

    // Two surcoinches: the explosion and its sound both times.
    function test_surcoinche_twice() {
        openTable(0)
        const explosion = findChild(table, "surcoincheExplosion")
        for (let round = 0; round < 2; ++round) {
            frameClock.playerAction(0, "makeBid", { value: 13, suit: 0 })
            const t0 = frameClock.now
            compare(explosion.running, true, "explosion " + (round + 1))
            runTo(t0, 2000)
            compare(explosion.running, false)
            frameClock.playerAction(-1, "surcoincheTimeout", {})
            compare(model.showSurcoincheAnimation, false)
        }
    }

    // The saucer hides the local panel for its 8300 ms; at its end the panel
    // is back and takes clicks.
    function test_saucer_holds_the_panels_back() {
        openTable(0)
        const panel = findChild(table, "annoncesPanel")
        const bids = spy(model, "bidMadeLocally")
        compare(panel.visible, true)
        networkManager.announceNewManche(1, 3, true, 100, 62, 10, 90)
        const t0 = frameClock.now
        compare(table.ufoNewMancheAnimationVisible, true)
        compare(panel.visible, false)
        compare(findChild(findChild(table, "ufoNewMancheAnimation"), "ufoResultTitle").text, "Ils remplissent !")
        runTo(t0, 4000)
        clickWhere(findChild(panel, "passButton"))
        compare(bids.count, 0, "the held-back panel takes no click")
        runTo(t0, 8299)
        compare(panel.visible, false)
        runTo(t0, 8300)
        compare(table.ufoNewMancheAnimationVisible, false)
        compare(panel.visible, true, "released at 8300 ms")
        clickWhere(findChild(panel, "passButton"))
        compare(bids.count, 1)
    }

    // Hiding the window mid-flight releases the panels at once.
    function test_window_hidden_under_the_saucer() {
        openTable(0)
        const panel = findChild(table, "annoncesPanel")
        networkManager.announceNewManche(-1, 0, true, 0, 0, 0, 0)
        frameClock.advance(1000)
        compare(panel.visible, false)
        const window = stage.Window.window
        window.hide()
        tryCompare(table, "ufoNewMancheAnimationVisible", false, 5000)
        window.show()
        tryCompare(stage.Window, "visibility", Window.Windowed, 5000)
        compare(panel.visible, true, "nothing held back once the window is back")
    }

    // A new game: the greeting until the first deal, then four packets per
    // stage, each landing as the model adds that seat's cards; the panel
    // waits for the end of the deal.
    function test_deal_follows_the_model() {
        openTable(0, true)
        const greeting = findChild(table, "goodGameText")
        const deal = findChild(table, "dealPackets")
        const panel = findChild(table, "annoncesPanel")
        const t0 = frameClock.now
        compare(greeting.visible, true)
        compare(panel.visible, false)
        runTo(t0, 3999)
        compare(greeting.visible, true)
        compare(model.distributionPhase, 0)
        runTo(t0, 4000)
        compare(greeting.visible, false, "the greeting ends with the first deal")
        compare(model.distributionPhase, 1)
        compare(deal.flying, true)
        const hands = table.hands
        for (let i = 0; i < 4; ++i) {
            // First player 0, dealer 3: packet i goes to seat i.
            runTo(t0, 4000 + i * 720 + 499)
            compare(hands[i].rowCount(), 0, "seat " + i + " waits for its packet")
            verify(deal.packet(i).opacity > 0, "packet " + i + " in flight")
            runTo(t0, 4000 + i * 720 + 500)
            compare(hands[i].rowCount(), 3, "seat " + i + " has its cards as the packet lands")
            compare(deal.packet(i).opacity, 0)
        }
        runTo(t0, 4000 + 2660)
        compare(deal.flying, false)
        compare(panel.visible, false, "held back until the deal ends")
        runTo(t0, 4000 + 2880)
        compare(model.distributionPhase, 2)
        compare(deal.flying, true, "new packets for the second stage")
        compare(findChild(deal.packet(0), "packetCard2").visible, false)
        runTo(t0, 4000 + 3 * 2880 - 1)
        compare(panel.visible, false)
        runTo(t0, 4000 + 3 * 2880)
        compare(model.distributionPhase, 0)
        compare(deal.packet(0), null)
        compare(panel.visible, true, "the panel once the deal is over")
        compare(hands[0].rowCount(), 8)
    }

    // The golden words follow the model's flags, 2000 ms for a belote.
    function test_belote_word() {
        openTable(0)
        const word = findChild(table, "beloteText")
        frameClock.playerAction(2, "belote", {})
        const t0 = frameClock.now
        compare(word.visible, true)
        runTo(t0, 400)
        fuzzyCompare(word.label.opacity, 0.5, 0.01)
        runTo(t0, 1999)
        compare(word.visible, true)
        runTo(t0, 2000)
        compare(word.visible, false)
    }

    // With effects off every animation plays, in silence.
    function test_effects_off() {
        AudioSettings.effectsEnabled = false
        openTable(0)
        const rocket = findChild(table, "coincheRocket")
        const explosion = findChild(table, "coincheExplosion")
        frameClock.playerAction(1, "makeBid", { value: 12, suit: 0 })
        compare(rocket.flying, true)
        frameClock.advance(3008)
        compare(explosion.running, true)
        let clips = 0
        const count = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i]
                if (c.startCount !== undefined)
                    clips += c.startCount
                count(c)
            }
        }
        count(table)
        compare(clips, 0, "no clip was started")
    }
}
}
