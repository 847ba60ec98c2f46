// Pictures of each of the table's animations mid-flight, at 1024 x 768 and
// 540 x 960, taken on the hand-driven clock at chosen moments, into
// $ANIMATION_SHOTS_DIR (run by the animation_screenshots target; not a test).
import QtQuick
import QtTest
import "qrc:/qml"

Item {
    id: stage
    width: 1024
    height: 960

    Item {
        id: frame
        clip: true
    }

TestCase {
    id: tc
    name: "AnimationShots"
    when: windowShown

    property var table: null
    property var model: null
    property string size: ""

    function openTable(w, h, newGame) {
        frame.width = w
        frame.height = h
        networkManager.myPosition = 0
        model = frameClock.makeGameModel(0, newGame === true)
        const component = Qt.createComponent("qrc:/qml/CoincheView.qml")
        compare(component.status, Component.Ready, component.errorString())
        table = component.createObject(frame, { width: w, height: h })
        size = w + "x" + h
        frameClock.advance(100)
    }

    function closeTable() {
        table.destroy()
        table = null
        wait(0)
        frameClock.dropGameModel()
        frameClock.advance(16)
    }

    function shot(name) {
        waitForRendering(frame)
        const image = grabImage(frame)
        const path = shotsDirectory + "/anim_" + size + "_" + name + ".png"
        image.save(path)
    }

    function initTestCase() {
        verify(shotsDirectory !== "", "ANIMATION_SHOTS_DIR names the folder")
        AudioSettings.musicEnabled = false
        AudioSettings.effectsEnabled = false
        frameClock.advance(32)
    }

    function test_shots_data() {
        return [ { tag: "1024x768", w: 1024, h: 768 }, { tag: "540x960", w: 540, h: 960 } ]
    }

    function test_shots(data) {
        // Greeting and the deal, on a new game.
        openTable(data.w, data.h, true)
        let t0 = frameClock.now
        frameClock.advance(500)
        shot("greeting_500ms")
        frameClock.advance(4000 + 250 - 500)
        shot("deal_packets_250ms")
        frameClock.advance(1000)
        shot("deal_packets_1250ms")
        closeTable()

        openTable(data.w, data.h)
        // Bid comet from the north seat, then the next bidder's rings.
        frameClock.playerAction(2, "makeBid", { value: 1, suit: 3 })
        model.updateGameState({ biddingPlayer: 3, currentPlayer: 3 })
        frameClock.advance(250)
        shot("comet_250ms")
        frameClock.advance(250)
        shot("comet_sparks_500ms")
        frameClock.advance(200)
        shot("bid_rings_300ms")
        frameClock.advance(1000)
        // Coinche from the east seat: rocket, then explosion.
        frameClock.playerAction(1, "makeBid", { value: 12, suit: 0 })
        frameClock.advance(1500)
        shot("rocket_1500ms")
        frameClock.advance(1100)
        shot("rocket_2600ms")
        frameClock.advance(3008 - 2600 + 300)
        shot("coinche_explosion_300ms")
        frameClock.advance(1000)
        shot("coinche_explosion_1300ms")
        frameClock.advance(1000)
        frameClock.playerAction(0, "makeBid", { value: 13, suit: 0 })
        frameClock.advance(250)
        shot("surcoinche_explosion_250ms")
        frameClock.advance(2000)
        frameClock.playerAction(-1, "surcoincheTimeout", {})
        // Golden words.
        frameClock.playerAction(0, "belote", {})
        frameClock.advance(700)
        shot("belote_700ms")
        frameClock.advance(2000)
        frameClock.playerAction(-1, "mancheFinished", { scoreTotalTeam1: 500, scoreTotalTeam2: 0,
                                      scoreMancheTeam1: 500, scoreMancheTeam2: 0, capotTeam: 1 })
        frameClock.advance(700)
        shot("capot_700ms")
        frameClock.advance(2500)
        // The saucer with its recap.
        networkManager.announceNewManche(0, 3, true, 112, 50, 112, 0)
        frameClock.advance(1400)
        shot("saucer_beam_1400ms")
        frameClock.advance(1000)
        shot("saucer_scores_2400ms")
        frameClock.advance(1700)
        shot("saucer_result_4100ms")
        frameClock.advance(2300)
        shot("saucer_announce_6400ms")
        frameClock.advance(1500)
        closeTable()
    }
}
}
