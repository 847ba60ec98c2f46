// The public queue on the real window against our game server, with other
// players as further real clients: the count and the server's countdown,
// bots filling the table, and every way out of the queue (cancel, the
// application leaving the foreground, the window closed, the link lost),
// each checked on the server through another player's count. Then a lobby
// of two going to the queue as partners and coming back.
import QtQuick
import QtTest
import "qrc:/qml"

LobbyTestCase {
    name: "LobbyQueue"

    SignalSpy {
        id: restoredSpy
        signalName: "lobbyRestored"
    }

    SignalSpy {
        id: peerGameSpy
        signalName: "gameFound"
    }

    // Another player waiting in the coinche queue; the server's count is
    // read from what it tells that player.
    function waitingPeer(name) {
        const bruno = guestPeer(name)
        bruno.gameMode = "coinche"
        bruno.joinMatchmaking()
        tryCompare(bruno, "playersInQueue", 1, 5000, "the other player waits alone")
        return bruno
    }

    function leaveForeground() {
        window.requestActivate()
        tryCompare(window, "active", true, 3000)
        window.hide()
        Window.window.hide()
        tryCompare(AppState, "active", false, 3000)
    }

    function comeBack() {
        Window.window.show()
        window.show()
        window.requestActivate()
        tryCompare(AppState, "active", true, 3000)
    }

    function test_1_countdown_then_bots_and_the_table() {
        const menu = guestWindow("Alice")
        const view = openMatchmaking(menu, 0)
        compare(view.autoJoin, true)
        tryCompare(findChild(view, "queueCountText"), "text", "1 / 4 joueurs", 5000)
        compare(findChild(view, "queueCircle0").found, true)
        compare(findChild(view, "queueCircle1").found, false)
        compare(findChild(view, "countdownBox").visible, false, "no countdown while the table waits")
        compare(findChild(view, "searchTitle").text, "Recherche de joueurs...")
        const joins = backend.sent("joinMatchmaking")
        compare(joins[joins.length - 1].gameMode, "coinche")
        shot("queue_waiting")

        // Every text the countdown shows, in order.
        const texts = []
        const countdownText = findChild(view, "countdownText")
        const countdownBox = findChild(view, "countdownBox")
        const note = () => { if (countdownBox.visible) texts.push(countdownText.text) }
        countdownText.textChanged.connect(note)
        countdownBox.visibleChanged.connect(note)
        tryCompare(findChild(view, "countdownBox"), "visible", true, 15000, "the server's countdown")
        shot("queue_countdown")
        waitForTable(20000)
        verify(texts.length > 0)
        compare(texts[0], "Joueurs manquants remplacés par des bots: 3 secondes...")
        // "seconde" in the singular at one second only.
        for (const text of texts) {
            const match = /^Joueurs manquants remplacés par des bots: (\d+) (secondes?)\.\.\.$/.exec(text)
            verify(match !== null, text)
            compare(match[2], Number(match[1]) > 1 ? "secondes" : "seconde", text)
        }
        // Bots took the three other seats.
        verify(gameModel, "a game model")
        for (let seat = 0; seat < 4; ++seat) {
            if (seat !== gameModel.myPosition)
                verify(gameModel.getPlayerName(seat).startsWith("Bot "), gameModel.getPlayerName(seat))
        }
        compare(gameModel.getPlayerName(gameModel.myPosition), "Alice")
        leaveTable()
    }

    // "Annuler " leaves the queue on the server: the other player waiting
    // is alone again.
    function test_2_cancel_leaves_the_queue() {
        const menu = guestWindow("Alice")
        const bruno = waitingPeer("Bruno")
        const view = openMatchmaking(menu, 0)
        tryCompare(findChild(view, "queueCountText"), "text", "2 / 4 joueurs", 5000)
        tryCompare(bruno, "playersInQueue", 2, 5000)
        compare(findChild(view, "queueCircle1").found, true)
        compare(findChild(view, "queueCircle2").found, false)
        const leavesBefore = backend.sent("leaveMatchmaking").length
        mouseClick(findChild(view, "cancelButton"))
        waitForMainMenu()
        compare(window.stackView.depth, 1)
        compare(backend.sent("leaveMatchmaking").length, leavesBefore + 1)
        tryCompare(bruno, "playersInQueue", 1, 5000, "the server dropped the entry")
        bruno.leaveMatchmaking()
    }

    // Leaving the foreground cancels the search and says so on the menu.
    function test_3_leaving_the_foreground_interrupts_the_search() {
        const menu = guestWindow("Alice")
        const bruno = waitingPeer("Bruno")
        openMatchmaking(menu, 0)
        tryCompare(bruno, "playersInQueue", 2, 5000)
        leaveForeground()
        tryCompare(bruno, "playersInQueue", 1, 5000, "the server dropped the entry")
        comeBack()
        const back = waitForMainMenu()
        compare(back, menu)
        const toast = findChild(menu, "interruptedToast")
        tryCompare(toast, "visible", true, 3000)
        compare(toast.text, "Recherche interrompue, veuillez réessayer.")
        bruno.leaveMatchmaking()
    }

    function test_4_closing_the_window_leaves_the_queue() {
        const menu = guestWindow("Alice")
        const bruno = waitingPeer("Bruno")
        openMatchmaking(menu, 0)
        tryCompare(bruno, "playersInQueue", 2, 5000)
        closeWindow()
        tryCompare(bruno, "playersInQueue", 1, 5000, "the server dropped the entry")
        bruno.leaveMatchmaking()
    }

    // A lost link is a lost entry: the server counts one player less and
    // the screen goes back to the menu with the interrupted message.
    function test_5_a_lost_link_leaves_the_queue() {
        // The other players reach the server through the same relay as the
        // window, which cuts only the newest link: the window's is opened
        // last.
        // Bruno joins the queue only once the window is there: alone for
        // longer than the queue waits, he would get a table with bots.
        closeWindow()
        const bruno = guestPeer("Bruno")
        const menu = guestWindow("Alice")
        bruno.gameMode = "coinche"
        bruno.joinMatchmaking()
        tryCompare(bruno, "playersInQueue", 1, 5000, "the other player waits alone")
        openMatchmaking(menu, 0)
        tryCompare(bruno, "playersInQueue", 2, 5000)
        const links = backend.serverLinkCount()
        backend.cutServerLink()
        tryCompare(bruno, "playersInQueue", 1, 5000, "the server dropped the entry")
        tryVerify(() => backend.serverLinkCount() > links, 10000, "the client linked again")
        waitForMainMenu()
        tryCompare(findChild(menu, "interruptedToast"), "visible", true, 3000)
        // The new link did not join the queue again.
        compare(bruno.playersInQueue, 1)
        bruno.leaveMatchmaking()
    }

    // Two players of a lobby go to the queue as partners; cancelling brings
    // both back to the lobby; the second start gets them a table with bots,
    // sitting as partners.
    function test_6_lobby_of_two() {
        const menu = guestWindow("Alice")
        const room = hostLobby(menu, 0)
        const romain = guestPeer("Romain")
        restoredSpy.target = romain
        restoredSpy.clear()
        romain.joinPrivateLobby(room.lobbyCode)
        tryCompare(room, "playerCount", 2, 5000)
        compare(findChild(room, "infoText").text, "ℹ️  A 2 joueurs, vous serez partenaires contre d'autres joueurs")
        compare(findChild(room, "playButton").enabled, true)
        compare(findChild(room, "playerRow1").showTeams, false, "no teams with two players")
        compare(findChild(findChild(room, "playerRow0"), "dragHandle").visible, false)
        romain.toggleLobbyReady(true)
        tryVerify(() => room.rows.count === 2 && room.rows.get(1).ready, 5000, "Romain ready")

        mouseClick(findChild(room, "playButton"))
        const search = waitForScreenWith("autoJoin", "the pair's search")
        compare(search.autoJoin, false)
        compare(window.stackView.depth, 4, "menu, private game, lobby room, search")
        tryCompare(findChild(search, "queueCountText"), "text", "2 / 4 joueurs", 5000)
        shot("queue_pair")
        const code = room.lobbyCode
        mouseClick(findChild(search, "cancelButton"))
        // The server restores the lobby: the window shows a fresh room
        // directly over the menu.
        tryCompare(restoredSpy, "count", 1, 5000)
        const restored = waitForScreen("lobbyRoomView")
        verify(restored !== room)
        compare(window.stackView.depth, 2)
        compare(restored.lobbyCode, code)
        tryCompare(restored, "playerCount", 2, 5000)
        compare(restored.isHost, true)
        compare(restored.isReady, false)

        peerGameSpy.target = romain
        peerGameSpy.clear()
        romain.toggleLobbyReady(true)
        tryVerify(() => restored.rows.count === 2 && restored.rows.get(1).ready, 5000)
        mouseClick(findChild(restored, "playButton"))
        const second = waitForScreenWith("autoJoin", "the pair's second search")
        tryCompare(findChild(second, "countdownBox"), "visible", true, 15000)
        waitForTable(20000)
        compare(peerGameSpy.count, 1)
        const me = gameModel.myPosition
        compare(gameModel.getPlayerName((me + 2) % 4), "Romain", "the pair sits as partners")
        verify(gameModel.getPlayerName((me + 1) % 4).startsWith("Bot "))
        leaveTable()
    }
}
