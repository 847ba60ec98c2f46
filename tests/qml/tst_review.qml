// "Mes parties" and the review screen on the real window. The scripted
// peer answers as our server does: the list of kept games, then the record
// of one (a coinche game played by the rules engine on deals derived from
// its seed, with the coach's entries: every seventh card from the fourth
// costs 20 points). The review steps by the keyboard over trick and manche
// boundaries, shows the note of a marked card, goes back with Escape; a
// record with one card moved is refused; the end-of-game popup offers the
// review only when the server kept the game.
import QtQuick
import QtTest
import "qrc:/qml"

WindowTestCase {
    id: tc
    name: "GameReviewViews"
    when: windowShown

    property var record: null
    property var shotsTaken: ({})

    readonly property var games: [
        { id: "g-new", finishedAt: "2027-01-04T02:10:00Z", mode: "coinche", seat: 0,
          players: ["Gaston", "Bot Est", "Léa", "Bot Ouest"], scores: [1020, 640], won: true, analysed: true },
        { id: "g-mid", finishedAt: "2027-01-03T21:45:00Z", mode: "belote", seat: 1,
          players: ["Nina", "Gaston", "Marc", "Bot Ouest"], scores: [510, 320], won: false, analysed: false },
        { id: "g-old", finishedAt: "2027-01-02T18:05:00Z", mode: "coinche", seat: 2,
          players: ["Bot Nord", "Bot Est", "Gaston", "Bot Ouest"], scores: [1110, 380], won: true, analysed: true }
    ]

    function initTestCase() {
        const xhr = new XMLHttpRequest()
        xhr.open("GET", Qt.resolvedUrl("../data/game_record_coinche.json"), false)
        xhr.send()
        record = JSON.parse(xhr.responseText)
        verify(record.manches.length === 3, "the record read")
        verify(backend.startPeer(), "scripted peer reached")
    }

    function cleanupTestCase() {
        closeWindow()
    }

    function shot(name) {
        const dir = backend.shotsDirectory()
        if (dir === "" || shotsTaken[name])
            return
        shotsTaken[name] = true
        waitForRendering(window.contentItem)
        waitForRendering(window.contentItem)
        grabImage(window.contentItem).save(dir + "/review_" + window.width + "x" + window.height + "_" + name + ".png")
    }

    function waitForScreen(objectName) {
        tryVerify(() => currentScreen() && currentScreen().objectName === objectName, 10000, "screen " + objectName)
        tryCompare(window.stackView, "busy", false)
        return currentScreen()
    }

    // The window at the main menu, at the size a screenshot run asks for.
    function menuAtShotSize() {
        mainMenuAsGuest("Gaston")
        const size = backend.shotsWindowSize()
        if (size !== "" && window.width + "x" + window.height !== size) {
            window.minimumWidth = 0
            window.width = Number(size.split("x")[0])
            window.height = Number(size.split("x")[1])
        }
    }

    // From the statistics screen to "Mes parties", with the list the server sent.
    function openHistory() {
        menuAtShotSize()
        window.stackView.push(window.screenComponent("statsViewComponent"), { playerName: "Gaston" })
        tryCompare(window.stackView, "busy", false)
        const asked = backend.sent("getGameHistory").length
        const button = findChild(currentScreen(), "myGamesButton")
        tryCompare(button, "visible", true)
        shot("stats_my_games_button")
        mouseClick(button)
        const history = waitForScreen("gameHistoryView")
        tryVerify(() => backend.sent("getGameHistory").length === asked + 1, 5000, "the list asked for")
        compare(findChild(history, "historyStatus").text, "Chargement…")
        verify(backend.reply({ type: "gameHistory", games: games }))
        const list = findChild(history, "historyList")
        tryCompare(list, "count", 3)
        return history
    }

    function activateWindow() {
        window.requestActivate()
        tryCompare(window, "active", true, 3000)
    }

    function openReview(history, id) {
        const row = findChild(history, "historyRow_" + id)
        verify(row, "row of " + id)
        const asked = backend.sent("getGameReview").length
        mouseClick(row)
        const review = waitForScreen("gameReviewView")
        tryVerify(() => backend.sent("getGameReview").length === asked + 1, 5000, "the review asked for")
        compare(backend.sent("getGameReview").slice(-1)[0].id, id)
        return review
    }

    function cardsOf(item) {
        return findChild(item, "handCards").count
    }

    function test_1_list_and_review_stepping() {
        const history = openHistory()
        // Newest first, scores from the player's side.
        const mid = findChild(history, "historyRow_g-mid")
        compare(mid.ourScore, 320)
        compare(mid.theirScore, 510)
        compare(mid.won, false)
        compare(mid.mode, "belote")
        compare(findChild(history, "historyRow_g-new").partner, "Léa")
        shot("history")

        const view = openReview(history, "g-new")
        compare(findChild(view, "reviewStatus").text, "Chargement de la partie…")
        verify(backend.reply({ type: "gameReview", id: "g-new", seat: 0, record: record }))
        tryCompare(view.review, "loaded", true)
        compare(view.review.seat, 0)
        activateWindow()
        const manches = record.manches

        // [key, manche, step, cards on the table, cards in the bottom hand]
        const steps = [
            [Qt.Key_Right, 1, 0, 0, 8],
            [Qt.Key_Right, 1, 1, 1, -1],
            [Qt.Key_Right, 1, 2, 2, -1],
            [Qt.Key_Right, 1, 3, 3, -1],
            [Qt.Key_Right, 1, 4, 4, 7],
            [Qt.Key_Right, 1, 5, 1, -1],
            [Qt.Key_Left, 1, 4, 4, 7],
            [Qt.Key_End, 1, 32, 4, 0],
            [Qt.Key_Right, 2, 0, 0, 8],
            [Qt.Key_Left, 1, 32, 4, 0],
            [Qt.Key_Home, 1, 0, 0, 8],
            [Qt.Key_Down, 2, 0, 0, 8],
            [Qt.Key_Up, 1, 0, 0, 8],
            [Qt.Key_Up, 0, 0, 0, 8],
        ]
        const trick = findChild(view, "reviewTrick")
        // The passed deal first.
        compare(view.review.mancheIndex, 0)
        compare(findChild(view, "contractText").text, "Donne passée : personne n'a pris.")
        for (const [key, manche, step, onTable, inHand] of steps) {
            keyClick(key)
            const where = "after key " + key + " at " + manche + "/" + step
            compare(view.review.mancheIndex, manche, where)
            compare(view.review.step, step, where)
            tryVerify(() => Array.from(trick.children).filter(c => c.objectName === "trickCard").length === onTable, 2000,
                      where + ": " + onTable + " cards on the table")
            if (inHand >= 0)
                compare(cardsOf(findChild(view, "reviewHand0")), inHand, where)
            // Each card shown is the one played there.
            if (step > 0) {
                const played = manches[manche].tricks[Math.floor((step - 1) / 4)].cards[(step - 1) % 4]
                const last = view.review.trick[view.review.trick.length - 1]
                compare(last.value, played.value, where)
                compare(last.suit, played.suit, where)
            }
        }

        // The fourth card of a manche cost 20 points: marked, with its note.
        view.review.goTo(1, 4)
        const coach = findChild(view, "reviewCoach")
        const note = findChild(coach, "coachNote")
        tryCompare(note, "visible", true)
        compare(note.text, manches[1].coach[3].note)
        verify(findChild(coach, "coachLoss").text.indexOf("20") >= 0, findChild(coach, "coachLoss").text)
        compare(coach.border.color, Theme.error)
        shot("coach_note")
        keyClick(Qt.Key_Right)
        tryCompare(note, "visible", false)
        // The bottom seat's cards of the manche, the costly ones marked.
        const strip = findChild(coach, "seatPlays")
        const marks = Array.from(strip.children).filter(c => c.objectName === "seatPlay")
        compare(marks.length, 8)
        const marked = manches[1].coach.filter(e => e.seat === 0 && e.loss >= 10).length
        compare(marks.filter(m => m.marked).length, marked)
        compare(view.review.mancheSummary.marked, marked)

        keyClick(Qt.Key_Escape)
        waitForScreen("gameHistoryView")
    }

    // A record whose deal does not follow its seed, and a refusal from the
    // server, are said; nothing is shown.
    function test_2_refusals() {
        const history = currentScreen().objectName === "gameHistoryView" ? currentScreen() : openHistory()
        if (findChild(history, "historyList").count === 0) {
            verify(backend.reply({ type: "gameHistory", games: games }))
            tryCompare(findChild(history, "historyList"), "count", 3)
        }
        let view = openReview(history, "g-old")
        const moved = JSON.parse(JSON.stringify(record))
        const hands = moved.manches[2].hands
        const card = hands[0][0]
        hands[0][0] = hands[1][0]
        hands[1][0] = card
        // The card moved is never played here: the tricks still hang together.
        moved.manches[2].tricks = []
        moved.manches[2].coach = []
        verify(backend.reply({ type: "gameReview", id: "g-old", seat: 2, record: moved }))
        const status = findChild(view, "reviewStatus")
        tryVerify(() => status.text.startsWith("Partie refusée. Attention : donne 3, "), 3000, status.text)
        activateWindow()
        verify(!view.review.loaded)
        verify(!findChild(view, "reviewTable").visible)
        keyClick(Qt.Key_Escape)
        waitForScreen("gameHistoryView")

        view = openReview(history, "g-mid")
        verify(backend.reply({ type: "gameReviewError", id: "g-mid", message: "Cette partie n'est plus gardée." }))
        tryCompare(findChild(view, "reviewStatus"), "text", "Cette partie n'est plus gardée.")
        activateWindow()
        keyClick(Qt.Key_Escape)
        waitForScreen("gameHistoryView")
    }

    // Refused for a guest by the server: the list says why.
    function test_3_guest_list_refused() {
        const history = openHistory()
        window.stackView.pop()
        tryCompare(window.stackView, "busy", false)
        mouseClick(findChild(currentScreen(), "myGamesButton"))
        const again = waitForScreen("gameHistoryView")
        verify(backend.reply({ type: "gameReviewError",
                               message: "Connectez-vous à un compte pour revoir vos parties." }))
        const status = findChild(again, "historyStatus")
        tryCompare(status, "text", "Connectez-vous à un compte pour revoir vos parties.")
        verify(status.visible)
        verify(!findChild(again, "historyList").visible)
    }

    Component {
        id: popupComponent
        GameOverPopup {
            anchors.fill: parent
            winnerTeam: 1
            scoreTeam1: 1020
            scoreTeam2: 640
            playerNames: ["Gaston", "Bot Est", "Léa", "Bot Ouest"]
        }
    }

    SignalSpy {
        id: reviewSpy
        signalName: "reviewRequested"
    }

    // The popup offers the review only for a kept game.
    function test_4_popup_review_button() {
        menuAtShotSize()
        const host = window.contentItem
        const plain = createTemporaryObject(popupComponent, host)
        // Shown, with the way back only.
        tryCompare(findChild(plain, "returnToMenuButton"), "visible", true)
        verify(!findChild(plain, "reviewGameButton").visible)
        plain.destroy()
        const kept = createTemporaryObject(popupComponent, host, { reviewId: "g-new" })
        const button = findChild(kept, "reviewGameButton")
        tryCompare(button, "visible", true)
        tryCompare(kept, "opacity", 1)
        shot("popup_review_button")
        reviewSpy.target = kept
        mouseClick(button)
        compare(reviewSpy.count, 1)
    }
}
