// The window against our game server with other players as further real
// NetworkManager clients (`peers`): opening the window as a guest or as an
// account, the other players, the stack's screens, and screenshots when a
// run asks for them (VIEW_SHOTS_DIR, at VIEW_SHOTS_SIZE).
import QtQuick
import QtTest

WindowTestCase {
    id: tc
    when: windowShown

    property var shotsTaken: ({})

    function initTestCase() {
        verify(backend.startServer(), "game server started and reached")
    }

    function cleanup() {
        peers.closeAll()
        closeWindow()
    }

    function cleanupTestCase() {
        peers.closeAll()
        closeWindow()
    }

    // The window at the size a screenshot run asks for, else the desktop
    // default.
    function openSizedWindow() {
        const size = backend.shotsWindowSize()
        openWindow(1024, 768)
        if (size !== "") {
            window.minimumWidth = 0
            window.width = Number(size.split("x")[0])
            window.height = Number(size.split("x")[1])
        }
        return window
    }

    // Each window starts on a new link, so that what the server remembers
    // of the last one (queue, lobby, game, sign-in) is gone.
    function guestWindow(name) {
        closeWindow()
        verify(backend.startServer(true), "a new link to the server")
        peers.setAutoLogin("", "")
        openSizedWindow()
        return enterAsGuest(name)
    }

    function accountWindow(email, password) {
        closeWindow()
        verify(backend.startServer(true), "a new link to the server")
        peers.setAutoLogin(email, password)
        openSizedWindow()
        const menu = waitForMainMenu()
        peers.setAutoLogin("", "")
        compare(window.accountType, "account")
        return menu
    }

    // Peers reach the server through the test's relay, as the window does:
    // what they send shows in backend.sent() too, and
    // backend.cutServerLink() cuts whichever link was opened last.
    function guestPeer(name) {
        const client = peers.open()
        verify(client, "a peer client for " + name)
        verify(peers.enterAsGuest(client, name), name + " entered as a guest")
        return client
    }

    function shot(name) {
        const dir = backend.shotsDirectory()
        if (dir === "" || shotsTaken[name])
            return
        shotsTaken[name] = true
        waitForRendering(window.contentItem)
        waitForRendering(window.contentItem)
        grabImage(window.contentItem).save(dir + "/lobby_" + window.width + "x" + window.height + "_" + name + ".png")
    }

    function waitForScreen(objectName, timeout) {
        tryVerify(() => currentScreen() && currentScreen().objectName === objectName, timeout || 10000,
                  "screen " + objectName)
        tryCompare(window.stackView, "busy", false)
        return currentScreen()
    }

    // The screen pushed by URL has no name of its own: it is found by a
    // property only it has.
    function waitForScreenWith(property, description, timeout) {
        tryVerify(() => currentScreen() && currentScreen()[property] !== undefined, timeout || 10000, description)
        tryCompare(window.stackView, "busy", false)
        return currentScreen()
    }

    function openMatchmaking(menu, mode) {
        window.selectedMode = mode || 0
        mouseClick(findChild(menu, "playOnlineButton"))
        return waitForScreenWith("autoJoin", "the matchmaking screen")
    }

    function openPrivateGame(menu) {
        mouseClick(findChild(menu, "privateGameButton"))
        return waitForScreenWith("joinPopup", "the private-game screen")
    }

    function hostLobby(menu, mode) {
        window.selectedMode = mode || 0
        const privateGame = openPrivateGame(menu)
        mouseClick(findChild(privateGame, "hostButton"))
        const room = waitForScreen("lobbyRoomView")
        tryVerify(() => room.lobbyCode.length === 4, 5000, "the lobby's code")
        tryCompare(room, "isHost", true, 5000)
        return room
    }

    // The table the window shows once the server has formed the game.
    function waitForTable(timeout) {
        tryVerify(() => currentScreen() && currentScreen().gameView !== undefined
                  && currentScreen().gameView !== null, timeout || 30000, "the game table is loaded")
        return currentScreen().gameView
    }

    // Leaves the game the window shows (a forfeit), so that the next link
    // does not take the seat back.
    function leaveTable() {
        const view = waitForTable()
        const table = view.table !== undefined ? view.table : view
        mouseClick(findChild(table, "leaveButton"))
        mouseClick(findChild(findChild(table, "exitPopup"), "confirmExitButton"))
        waitForMainMenu()
    }

    function rowNames(room) {
        const names = []
        for (let i = 0; i < room.rows.count; ++i)
            names.push(room.rows.get(i).name)
        return names
    }

    function peerNames(client) {
        return client.lobbyPlayers.map(p => p.name)
    }

    function queueCount(view) {
        return findChild(view, "queueCountText").text
    }
}
