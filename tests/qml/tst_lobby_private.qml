// Private lobbies on the real window against our game server, the other
// members being further real clients: joining by code (and every way a
// code is refused), the room of four as host and as guest (readiness,
// teams, seats reordered by dragging, the mode, the start), invitations to
// online friends, and leaving the room by each way out.
import QtQuick
import QtTest

LobbyTestCase {
    name: "LobbyPrivate"

    SignalSpy {
        id: peerSpy
    }

    // A lobby hosted by another player; its code once the server gave it.
    function peerLobby(host) {
        peerSpy.target = host
        peerSpy.signalName = "lobbyCreated"
        peerSpy.clear()
        host.createPrivateLobby()
        tryCompare(peerSpy, "count", 1, 5000)
        return peerSpy.signalArguments[0][0]
    }

    // One character at a time, through the field's own validation (key
    // events would reach the test's window, not the application's).
    function typeCode(field, text) {
        field.text = ""
        for (let i = 0; i < text.length; ++i)
            field.input.insert(field.input.cursorPosition, text[i])
    }

    function privateGameScreen(name) {
        const screen = window ? currentScreen() : null
        if (screen && screen.joinPopup !== undefined && window.loggedInPlayerName === name) {
            if (screen.errorPopup.opened)
                screen.errorPopup.close()
            tryCompare(screen.errorPopup, "visible", false)
            return screen
        }
        return openPrivateGame(guestWindow(name))
    }

    function test_1_join_codes_data() {
        return [
            { tag: "empty", typed: "", field: "", local: true },
            { tag: "three characters", typed: "AB2", field: "AB2", local: true },
            { tag: "three with a space", typed: "A 9", field: "A 9", local: true },
            // Any four characters go: the server says the code is wrong.
            { tag: "look-alikes", typed: "o0I1", error: "Aucun lobby ne correspond à ce code" },
            { tag: "punctuation and a space", typed: "A- 9", error: "Aucun lobby ne correspond à ce code" },
            { tag: "lobby gone", lobby: "gone", error: "Aucun lobby ne correspond à ce code" },
            { tag: "lobby full", lobby: "full", error: "Ce lobby est complet", lowerCase: true },
            { tag: "lobby searching", lobby: "searching", error: "Ce lobby est déjà en recherche de partie" },
            { tag: "lobby started", lobby: "started", error: "Aucun lobby ne correspond à ce code" }
        ]
    }

    function test_1_join_codes(data) {
        const screen = privateGameScreen("Alice")
        let code = data.typed
        if (data.lobby) {
            const host = guestPeer("Hote_" + data.lobby)
            code = peerLobby(host)
            if (data.lobby === "gone") {
                host.leaveLobby()
            } else if (data.lobby === "full") {
                for (const n of ["A", "B", "C"])
                    guestPeer("Membre" + n).joinPrivateLobby(code)
                tryVerify(() => host.lobbyPlayers.length === 4, 5000)
            } else {
                const others = data.lobby === "searching" ? ["A"] : ["B", "C", "D"]
                for (let i = 0; i < others.length; ++i) {
                    const member = guestPeer("Joueur" + others[i])
                    member.joinPrivateLobby(code)
                    tryVerify(() => member.lobbyPlayers.length === i + 2, 5000, "Joueur" + others[i] + " in the lobby")
                    member.toggleLobbyReady(true)
                }
                tryVerify(() => host.lobbyPlayers.length === others.length + 1
                          && host.lobbyPlayers.filter(p => p.ready).length === others.length, 5000)
                peerSpy.signalName = "lobbyGameStarting"
                peerSpy.clear()
                host.startLobbyGame()
                tryCompare(peerSpy, "count", 1, 5000)
            }
            if (data.lowerCase)
                code = code.toLowerCase()
        }
        const joinsBefore = backend.sent("joinPrivateLobby").length
        mouseClick(findChild(screen, "joinButton"))
        const popup = screen.joinPopup
        tryCompare(popup, "opened", true)
        const field = findChild(popup.contentItem, "codeField")
        typeCode(field, code)
        if (data.local) {
            compare(field.text, data.field, "the field keeps what was typed")
            mouseClick(findChild(popup.contentItem, "joinCodeButton"))
            compare(popup.errorVisible, true)
            if (data.tag === "three characters")
                shot("join_popup_error")
            compare(findChild(popup.contentItem, "codeError").text, "Le code doit contenir 4 caractères")
            compare(popup.opened, true)
            compare(backend.sent("joinPrivateLobby").length, joinsBefore, "nothing is sent")
            // An edit hides the error again.
            field.input.insert(field.input.cursorPosition, "2")
            compare(popup.errorVisible, false)
            mouseClick(findChild(popup.contentItem, "cancelJoinButton"))
            tryCompare(popup, "visible", false)
            compare(field.text, "", "the field is emptied")
            return
        }
        compare(field.text, code.toUpperCase(), "typed in lower case, shown in upper case")
        shot("join_popup")
        mouseClick(findChild(popup.contentItem, "joinCodeButton"))
        tryCompare(popup, "visible", false)
        const joins = backend.sent("joinPrivateLobby")
        compare(joins.length, joinsBefore + 1)
        compare(joins[joins.length - 1].code, code.toUpperCase())
        tryCompare(screen.errorPopup, "opened", true, 5000)
        compare(findChild(screen.errorPopup.contentItem, "errorMessage").text, data.error, "the server's words")
        shot("join_error_" + data.lobby)
        compare(currentScreen(), screen, "no lobby room")
        mouseClick(findChild(screen.errorPopup.contentItem, "errorOkButton"))
        tryCompare(screen.errorPopup, "visible", false)
    }

    // The window hosts a lobby of four: the others join by code, readiness
    // and teams show on every side, the host drags the first seat one row
    // down and picks belote, the others cannot, and the start gives all
    // four the belote game with the teams as ordered.
    function test_2_lobby_of_four_as_host() {
        const menu = guestWindow("Alice")
        const room = hostLobby(menu, 0)
        compare(findChild(room, "hostLine").text, "Vous êtes l'hôte")
        compare(findChild(room, "modeText").text, "Coinche")
        compare(findChild(room, "playButton").enabled, false, "one player cannot start")
        compare(findChild(room, "infoText").text, "⚠️  Il faut 2 ou 4 joueurs pour lancer une partie")
        shot("room_host_alone")
        const others = []
        for (const name of ["Bruno", "Chloe", "David"]) {
            const client = guestPeer(name)
            client.joinPrivateLobby(room.lobbyCode)
            others.push(client)
            tryCompare(room, "playerCount", others.length + 1, 5000)
            if (room.playerCount === 3) {
                compare(findChild(room, "playButton").enabled, false, "three cannot start")
                compare(findChild(room, "infoText").text, "⚠️  Il faut 2 ou 4 joueurs pour lancer une partie")
                compare(findChild(room, "playerRow1").secondTeam, false)
                compare(findChild(room, "playerRow2").secondTeam, true)
                compare(findChild(findChild(room, "playerRow2"), "teamLabel").text, "Équipe 2")
                compare(findChild(findChild(room, "playerRow0"), "dragHandle").visible, true)
            }
        }
        compare(rowNames(room), ["Alice", "Bruno", "Chloe", "David"])
        compare(findChild(room, "playersTitle").text, "Joueurs (4/4)")
        compare(findChild(room, "infoText").text, "✓  Lobby complet ! Tous prêts ?")
        compare(findChild(room, "playButton").enabled, true)
        // Readiness travels both ways.
        mouseClick(findChild(room, "readyButton"))
        compare(findChild(room, "readyButton").text, "Annuler ")
        for (const client of others)
            tryVerify(() => client.lobbyPlayers.length === 4 && client.lobbyPlayers[0].ready, 5000, "Alice ready for all")
        others[0].toggleLobbyReady(true)
        others[1].toggleLobbyReady(true)
        tryVerify(() => room.rows.get(1).ready && room.rows.get(2).ready, 5000)
        compare(findChild(findChild(room, "playerRow1"), "readyStatus").text, "Prêt ✓")
        compare(findChild(findChild(room, "playerRow3"), "readyStatus").text, "En attente...")
        // The host's start with a member not ready: the server says why.
        mouseClick(findChild(room, "playButton"))
        tryCompare(room.errorPopup, "opened", true, 5000)
        compare(findChild(room.errorPopup.contentItem, "errorMessage").text, "Tous les joueurs doivent être prêts")
        mouseClick(findChild(room.errorPopup.contentItem, "errorOkButton"))
        tryCompare(room.errorPopup, "visible", false)
        others[2].toggleLobbyReady(true)
        tryVerify(() => room.rows.get(3).ready, 5000)
        shot("room_host_four")

        // A member is not the host: the server refuses its moves.
        peerSpy.target = others[0]
        peerSpy.signalName = "lobbyError"
        peerSpy.clear()
        others[0].sendSetLobbyGameMode("belote")
        others[0].reorderLobbyPlayers(["Bruno", "Alice", "Chloe", "David"])
        tryCompare(peerSpy, "count", 2, 5000)
        compare(peerSpy.signalArguments[0][0], "Seul l'hôte peut faire cela")
        compare(findChild(room, "modeText").text, "Coinche")
        compare(rowNames(room), ["Alice", "Bruno", "Chloe", "David"])

        // The first row dragged slowly down by one row pitch.
        const area = findChild(room, "rowsArea")
        const handleArea = findChild(findChild(room, "playerRow0"), "handleArea")
        const start = handleArea.mapToItem(area, handleArea.width / 2, handleArea.height / 2)
        const pitch = room.rowPitch
        mousePress(area, start.x, start.y)
        for (let step = 1; step <= 10; ++step)
            mouseMove(area, start.x, start.y + pitch * step / 10, -1, Qt.LeftButton)
        compare(room.draggedIndex, 1, "the dragged row is in the second place")
        compare(rowNames(room), ["Bruno", "Alice", "Chloe", "David"])
        // A lobby update during the drag leaves the rows alone.
        others[2].toggleLobbyReady(false)
        tryVerify(() => others[2].lobbyPlayers.length === 4 && !others[2].lobbyPlayers[3].ready, 5000)
        compare(rowNames(room), ["Bruno", "Alice", "Chloe", "David"])
        mouseRelease(area, start.x, start.y + pitch)
        compare(room.draggedIndex, -1)
        const orders = backend.sent("reorderLobbyPlayers")
        compare(orders[orders.length - 1].order, ["Bruno", "Alice", "Chloe", "David"])
        for (const client of others)
            tryVerify(() => peerNames(client).join() === "Bruno,Alice,Chloe,David", 5000, "the new order for all")
        compare(rowNames(room), ["Bruno", "Alice", "Chloe", "David"])
        others[2].toggleLobbyReady(true)
        tryVerify(() => room.rows.get(3).ready, 5000)

        // The mode changes when the server says so.
        mouseClick(findChild(room, "modeRightArrow"))
        const modes = backend.sent("setLobbyGameMode")
        compare(modes[modes.length - 1].gameMode, "belote")
        tryCompare(findChild(room, "modeText"), "text", "Belote", 5000)
        for (const client of others)
            tryCompare(client, "lobbyGameMode", "belote", 5000)
        compare(findChild(room, "modeRightArrow").opacity, 0.3)
        compare(findChild(room, "modeLeftArrow").opacity, 1)

        const found = []
        for (const client of others)
            client.gameFound.connect(() => found.push(client.gameMode))
        mouseClick(findChild(room, "playButton"))
        const view = waitForTable(20000)
        compare(view.objectName, "beloteView")
        tryCompare(found, "length", 3, 5000)
        compare(found, ["belote", "belote", "belote"])
        // Places 0-1 and 2-3 are the teams.
        const me = gameModel.myPosition
        compare(gameModel.getPlayerName((me + 2) % 4), "Bruno")
        verify(["Chloe", "David"].indexOf(gameModel.getPlayerName((me + 1) % 4)) >= 0)
        leaveTable()
    }

    // The window joins a lobby of four by typing its code: no host
    // controls, the host's choices shown as the server reports them.
    function test_3_lobby_of_four_as_guest() {
        const host = guestPeer("Hugo")
        const code = peerLobby(host)
        for (const name of ["Ines", "Jules"])
            guestPeer(name).joinPrivateLobby(code)
        tryVerify(() => host.lobbyPlayers.length === 3, 5000)
        const screen = privateGameScreen("Alice")
        mouseClick(findChild(screen, "joinButton"))
        tryCompare(screen.joinPopup, "opened", true)
        typeCode(findChild(screen.joinPopup.contentItem, "codeField"), code.toLowerCase())
        mouseClick(findChild(screen.joinPopup.contentItem, "joinCodeButton"))
        const room = waitForScreen("lobbyRoomView")
        compare(room.lobbyCode, code)
        tryCompare(room, "playerCount", 4, 5000)
        compare(room.isHost, false)
        compare(findChild(room, "hostLine").text, "Partagez ce code !")
        compare(findChild(room, "inviteFriendsButton").visible, false)
        compare(findChild(room, "modeLeftArrow").visible, false)
        compare(findChild(room, "modeRightArrow").visible, false)
        compare(findChild(room, "playButton").opacity, 0, "no start for a guest")
        compare(findChild(room, "playButton").enabled, false)
        for (let i = 0; i < 4; ++i)
            compare(findChild(findChild(room, "playerRow" + i), "dragHandle").visible, false)
        compare(findChild(findChild(room, "playerRow0"), "hostBadge").visible, true)
        compare(findChild(findChild(room, "playerRow3"), "hostBadge").visible, false)
        const readyBefore = backend.sent("lobbyReady").length
        // The buttons' row lays itself out again as the room fills: the
        // click waits for the frame that shows it where it is.
        waitForRendering(room)
        mouseClick(findChild(room, "readyButton"))
        compare(room.isReady, true, "the click is taken")
        tryVerify(() => backend.sent("lobbyReady").length > readyBefore, 3000, "the readiness is sent")
        const alice = players => players.find(p => p.name === "Alice")
        tryVerify(() => host.lobbyPlayers.length === 4 && alice(host.lobbyPlayers).ready, 5000, "Alice ready for the host")
        host.sendSetLobbyGameMode("belote")
        tryCompare(findChild(room, "modeText"), "text", "Belote", 5000)
        tryVerify(() => rowNames(room).length === 4 && room.rows.get(rowNames(room).indexOf("Alice")).ready, 5000,
                  "Alice ready in her own room")
        shot("room_guest_four")
        // Leaving: the room and the private-game screen go; the server no
        // longer counts the player.
        mouseClick(findChild(room, "quitButton"))
        waitForMainMenu()
        compare(window.stackView.depth, 1)
        tryVerify(() => host.lobbyPlayers.length === 3, 5000)
        compare(peerNames(host).indexOf("Alice"), -1)
    }

    // Closing the window or losing the link takes the player out of the
    // lobby on the server; a host who leaves hands the lobby on.
    function test_4_leaving_by_window_and_link() {
        let menu = guestWindow("Alice")
        let room = hostLobby(menu, 0)
        // Not a member of the game above, whose seats wait for their players.
        const karim = guestPeer("Karim")
        karim.joinPrivateLobby(room.lobbyCode)
        tryCompare(room, "playerCount", 2, 5000)
        const code = room.lobbyCode
        closeWindow()
        tryVerify(() => peerNames(karim).join() === "Karim", 5000, "the server dropped Alice")
        compare(karim.lobbyPlayers[0].isHost, true, "Karim hosts now")

        menu = guestWindow("Alice")
        const screen = openPrivateGame(menu)
        mouseClick(findChild(screen, "joinButton"))
        typeCode(findChild(screen.joinPopup.contentItem, "codeField"), code)
        mouseClick(findChild(screen.joinPopup.contentItem, "joinCodeButton"))
        room = waitForScreen("lobbyRoomView")
        tryCompare(room, "playerCount", 2, 5000)
        tryVerify(() => karim.lobbyPlayers.length === 2, 5000)
        // The window's link is the newest one, the one the relay cuts.
        const links = backend.serverLinkCount()
        backend.cutServerLink()
        tryVerify(() => peerNames(karim).join() === "Karim", 5000, "the server dropped Alice")
        tryVerify(() => backend.serverLinkCount() > links, 10000, "the client linked again")
        waitForMainMenu()
        compare(window.stackView.depth, 1)
    }

    // Invitations between accounts: the host invites online friends from
    // the room (three at most); the friend's window gets the toast with the
    // code and joins. A guest host is told why it cannot invite.
    function test_5_invitations() {
        const alix = peers.open()
        verify(peers.createAccount(alix, "Alix", "alix@exemple.fr", "motdepasse1", "avataaars3.svg"))
        const friends = []
        for (const name of ["Bastien", "Camille", "Denis", "Elsa"]) {
            const client = peers.open()
            verify(peers.createAccount(client, name, name.toLowerCase() + "@exemple.fr", "motdepasse1", "avataaars7.svg"))
            // Signed in, then registered for play as the main menu does.
            client.registerPlayer(name, "avataaars7.svg")
            peerSpy.target = client
            peerSpy.signalName = "friendRequestReceived"
            peerSpy.clear()
            alix.sendFriendRequest(name)
            tryCompare(peerSpy, "count", 1, 5000)
            peerSpy.signalName = "friendRequestAccepted"
            peerSpy.clear()
            client.acceptFriendRequest("Alix")
            tryCompare(peerSpy, "count", 1, 5000)
            friends.push(client)
        }
        peers.close(alix)

        const menu = accountWindow("alix@exemple.fr", "motdepasse1")
        const room = hostLobby(menu, 0)
        const invite = findChild(room, "inviteFriendsButton")
        compare(invite.visible, true)
        compare(invite.opacity, 1)
        mouseClick(invite)
        const overlay = room.inviteOverlay
        tryCompare(overlay, "visible", true)
        tryCompare(overlay.friends, "count", 4, 5000)
        compare(findChild(overlay, "selectedCounter").text, "0/3 sélectionnés")
        compare(findChild(overlay, "inviteButton").enabled, false)
        for (const name of ["Bastien", "Camille", "Denis", "Elsa"]) {
            // Rows are made when the list lays itself out.
            tryVerify(() => findChild(overlay, "friendRow_" + name) !== null, 3000, name + " listed")
            mouseClick(findChild(overlay, "friendRow_" + name))
        }
        compare(findChild(overlay, "selectedCounter").text, "3/3 sélectionnés", "a fourth is refused")
        compare(findChild(overlay, "friendRow_Elsa").selected, false)
        shot("invite_overlay")
        // Only Bastien in the end.
        for (const name of ["Camille", "Denis"])
            mouseClick(findChild(overlay, "friendRow_" + name))
        compare(findChild(overlay, "selectedCounter").text, "1/3 sélectionnés")
        peerSpy.target = friends[0]
        peerSpy.signalName = "lobbyInviteReceived"
        peerSpy.clear()
        mouseClick(findChild(overlay, "inviteButton"))
        compare(overlay.visible, false)
        compare(overlay.selectedCount, 0)
        const sent = backend.sent("inviteToLobby")
        compare(sent[sent.length - 1].invitedPseudos, ["Bastien"])
        tryCompare(peerSpy, "count", 1, 5000)
        compare(peerSpy.signalArguments[0][0], "Alix")
        compare(peerSpy.signalArguments[0][1], room.lobbyCode)
        friends[0].joinPrivateLobby(peerSpy.signalArguments[0][1])
        tryCompare(room, "playerCount", 2, 5000)
        compare(rowNames(room), ["Alix", "Bastien"])

        // The other way: Camille hosts and invites Alix, whose window shows
        // the invitation and joins through it.
        mouseClick(findChild(room, "quitButton"))
        waitForMainMenu()
        const code = peerLobby(friends[1])
        friends[1].inviteFriendsToLobby(["Alix"])
        let toast = null
        tryVerify(() => {
            toast = findNamed(window.contentItem, "lobbyInviteToast")
            return toast !== null && toast.visible
        }, 5000, "the invitation toast")
        compare(toast.lobbyCode, code)
        compare(toast.fromPseudo, "Camille")
        verify(toast.message.indexOf("Camille") >= 0, toast.message)
        // Settled where it slides to, so that the click lands on the button.
        tryCompare(toast, "y", toast.targetY, 3000)
        shot("invitation_received")
        const joinsBefore = backend.sent("joinPrivateLobby").length
        mouseClick(toast.acceptButton)
        tryVerify(() => backend.sent("joinPrivateLobby").length > joinsBefore, 3000, "the toast joins")
        const joins = backend.sent("joinPrivateLobby")
        compare(joins[joins.length - 1].code, code)
        const joined = waitForScreen("lobbyRoomView")
        compare(joined.lobbyCode, code)
        tryCompare(joined, "playerCount", 2, 5000)
        compare(joined.isHost, false)
    }

    // The window's toasts are made on first use, outside the screens.
    function findNamed(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], objectName)
            if (found)
                return found
        }
        return null
    }

    function test_6_guest_cannot_invite() {
        const menu = guestWindow("Alice")
        const room = hostLobby(menu, 0)
        const invite = findChild(room, "inviteFriendsButton")
        compare(invite.visible, true)
        compare(invite.opacity, 0.4)
        const asked = backend.sent("getFriendsList").length
        mouseClick(invite)
        const message = room.guestMessage
        tryCompare(message, "visible", true)
        compare(message.text, "Vous devez avoir un compte pour inviter des amis")
        compare(room.inviteOverlay.visible, false)
        compare(backend.sent("getFriendsList").length, asked, "nothing asked of the server")
        tryCompare(message, "opacity", 1, 2000)
        shot("room_guest_message")
        tryCompare(message, "visible", false, 7000, "gone 5 s later")
    }
}
