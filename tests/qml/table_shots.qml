// Pictures of the table standing still, on the hand-driven clock so that
// two runs draw the same pixels: the coinche auction with bids on the
// plates, a trick in play with the previous one shown, each popup over it,
// an emoji, and the belote auction. Run by the table_layout_screenshots
// target into $ANIMATION_SHOTS_DIR (not a test); tools/shots/compare.sh
// compares two such folders pixel by pixel.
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
    name: "TableShots"
    when: windowShown

    property var table: null
    property var model: null
    property string size: ""

    readonly property var players: [
        { position: 1, name: "Ouest", avatar: "avataaars3.svg", banner: "coinche_success|gold", cardCount: 8 },
        { position: 2, name: "Nord", avatar: "avataaars4.svg", banner: "games_won|silver", cardCount: 8 },
        { position: 3, name: "Est", avatar: "avataaars5.svg", banner: "", cardCount: 8 }
    ]

    function openTable(url, w, h, belote) {
        frame.width = w
        frame.height = h
        networkManager.myPosition = 0
        networkManager.opponents = players
        model = belote ? frameClock.makeBeloteModel(0, 2, 5) : frameClock.makeGameModel(0)
        for (const p of players) {
            model.setPlayerAvatar(p.position, p.avatar)
            model.setPlayerBanner(p.position, p.banner)
        }
        const component = Qt.createComponent(url)
        compare(component.status, Component.Ready, component.errorString())
        table = component.createObject(frame, { width: w, height: h, accountType: "account" })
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
        grabImage(frame).save(shotsDirectory + "/still_" + size + "_" + name + ".png")
    }

    // The coinche view inside the belote one, or the view itself.
    function coincheView() {
        return table.objectName === "beloteView" ? table.table : table
    }

    function initTestCase() {
        verify(shotsDirectory !== "", "ANIMATION_SHOTS_DIR names the folder")
        AudioSettings.musicEnabled = false
        AudioSettings.effectsEnabled = false
        frameClock.advance(32)
    }

    function test_coinche_data() {
        return [ { tag: "1024x768", w: 1024, h: 768 }, { tag: "540x960", w: 540, h: 960 } ]
    }

    function test_coinche(data) {
        openTable("qrc:/qml/CoincheView.qml", data.w, data.h, false)
        // West bids 80 in hearts, north passes, east 90 in spades; the
        // local player's turn, its panel open.
        frameClock.playerAction(1, "makeBid", { value: 1, suit: 3 })
        model.updateGameState({ biddingPlayer: 2, currentPlayer: 2 })
        frameClock.advance(1500)
        frameClock.playerAction(2, "makeBid", { value: 0, suit: 0 })
        model.updateGameState({ biddingPlayer: 3, currentPlayer: 3 })
        frameClock.advance(1500)
        frameClock.playerAction(3, "makeBid", { value: 2, suit: 4 })
        model.updateGameState({ biddingPlayer: 0, currentPlayer: 0 })
        frameClock.advance(3000)
        shot("auction")

        // The player's emoji above their plate.
        coincheView().showEmoji(0, 1)
        frameClock.advance(400)
        shot("emoji")
        frameClock.advance(4000)

        // The auction over: east's 90 in spades, one trick played, the next
        // one under way.
        model.updateGameState({ biddingPhase: false, currentPlayer: 1, atout: 4,
                                biddingWinnerAnnonce: 2, biddingWinnerId: 3 })
        frameClock.advance(1000)
        frameClock.playerAction(1, "playCard", { value: 14, suit: 4 })
        frameClock.advance(600)
        frameClock.playerAction(2, "playCard", { value: 9, suit: 4 })
        frameClock.advance(600)
        frameClock.playerAction(3, "playCard", { value: 7, suit: 4 })
        frameClock.advance(600)
        frameClock.playerAction(0, "playCard", { index: 0, value: 7, suit: 3 })
        frameClock.advance(600)
        frameClock.playerAction(1, "pliFinished", { winnerId: 1, scoreTeam1: 0, scoreTeam2: 20 })
        frameClock.advance(3000)
        frameClock.playerAction(1, "playCard", { value: 13, suit: 5 })
        frameClock.advance(600)
        frameClock.playerAction(2, "playCard", { value: 11, suit: 5 })
        model.updateGameState({ currentPlayer: 3 })
        frameClock.advance(3000)
        shot("trick")

        const view = coincheView()
        mouseClick(findChild(view, "leaveButton"))
        frameClock.advance(600)
        shot("exit_popup")
        findChild(view, "exitPopup").visible = false
        frameClock.advance(600)

        const stats = findChild(view, "playerStatsPopup")
        stats.playerName = "Nord"
        stats.stats = { gamesPlayed: 40, gamesWon: 25, winRatio: 0.625, maxWinStreak: 6, coincheAttempts: 9,
                        coincheSuccess: 5, capotAnnoncesTentes: 3, capotAnnoncesRealises: 2 }
        stats.visible = true
        frameClock.advance(600)
        shot("stats_popup")
        stats.visible = false
        frameClock.advance(600)

        networkManager.botReplacement("Un bot a joué à votre place.")
        frameClock.advance(600)
        shot("bot_popup")
        networkManager.rehumanizeSuccess()
        frameClock.advance(600)

        frameClock.playerAction(-1, "gameOver", { winner: 1, scoreTeam1: 1010, scoreTeam2: 720 })
        frameClock.advance(1500)
        shot("game_over")
        closeTable()
    }

    function test_belote_data() {
        return [ { tag: "1024x768", w: 1024, h: 768 }, { tag: "540x960", w: 540, h: 960 } ]
    }

    function test_belote(data) {
        openTable("qrc:/qml/BeloteView.qml", data.w, data.h, true)
        frameClock.playerAction(1, "makeBid", { value: 0, suit: 0 })
        model.updateGameState({ biddingPlayer: 0, currentPlayer: 0 })
        frameClock.advance(3000)
        shot("belote_auction")
        closeTable()
    }
}
}
