// The friends screen and the two toasts, on the real window against our
// server; the other players are a second real client (secondPlayer) signed
// in to accounts of their own.
import QtQuick
import QtTest
import "tst_info_helpers.js" as Steps

WindowTestCase {
    id: tc
    name: "Friends"
    when: windowShown

    SignalSpy {
        id: lobbyCreated
        signalName: "lobbyCreated"
    }

    SignalSpy {
        id: requestSent
        signalName: "friendRequestSent"
    }

    function initTestCase() {
        verify(backend.startServer(), "game server started and reached")
        verify(backend.createAccount("Lea", "lea@exemple.fr", "motdepasse1"), "account Lea")
    }

    function init() {
        verify(backend.startServer(), "game server reached")
    }

    function cleanup() {
        lobbyCreated.target = null
        requestSent.target = null
        secondPlayer.quit()
        closeWindow()
    }

    // The second client as a new player; each case has players of its own.
    function newPlayer(pseudo) {
        verify(secondPlayer.createAccount(pseudo, pseudo.toLowerCase() + "@exemple.fr", "motdepasse2"),
               "account " + pseudo)
        return secondPlayer.network
    }

    // A player already in Lea's friends (the request answered by the client
    // directly: what is tested here is the screen, not the request).
    function newFriend(pseudo) {
        const other = newPlayer(pseudo)
        const accepted = backend.sent("acceptFriendRequest").length
        requestSent.target = other
        requestSent.clear()
        other.sendFriendRequest("Lea")
        tryCompare(requestSent, "count", 1, 5000)
        compare(networkManager.playerPseudo, "Lea")
        networkManager.acceptFriendRequest(pseudo)
        tryVerify(() => backend.sent("acceptFriendRequest").length > accepted)
        return other
    }

    function friendsScreen() {
        Steps.signIn(tc, "lea@exemple.fr", "motdepasse1")
        const screen = Steps.openFromMenu(tc, "friendsButton")
        verify(screen.statsPopup !== undefined, "the friends screen")
        return screen
    }

    function row(screen, name) {
        return findChild(screen, name)
    }

    function requestToast() {
        return findChild(window.contentItem, "friendRequestToast")
    }

    function test_request_as_toast_and_in_list_accept_then_offline() {
        const screen = friendsScreen()
        tryVerify(() => screen.friends.length > 0 || findChild(screen, "noFriendText").visible, 5000, "list loaded")
        compare(findChild(screen, "pendingBar").visible, false, "no pending bar without requests")
        compare(findChild(screen, "friendsBar").visible, true)

        const marc = newPlayer("Marc")
        marc.sendFriendRequest("Lea")
        const toast = requestToast()
        tryCompare(toast, "visible", true, 5000)
        compare(findChild(toast, "toastMessage").text, "Marc vous demande en ami")
        tryVerify(() => Math.abs(toast.y - toast.targetY) < 0.5, 2000, "slid down to its place")
        tryVerify(() => row(screen, "pendingRow_Marc") !== null, 5000, "the request listed")
        compare(findChild(screen, "pendingBar").visible, true)

        mouseClick(findChild(row(screen, "pendingRow_Marc"), "acceptButton"))
        tryVerify(() => row(screen, "friendRow_Marc") !== null, 5000, "Marc among the friends")
        tryVerify(() => row(screen, "pendingRow_Marc") === null, 5000, "no longer pending")
        compare(findChild(screen, "pendingBar").visible, false)
        compare(findChild(screen, "noFriendText").visible, false)
        const marcRow = row(screen, "friendRow_Marc")
        compare(findChild(marcRow, "stateText").text, "En ligne")
        verify(Qt.colorEqual(findChild(marcRow, "onlineDot").color, "#4CAF50"))

        // Marc leaves: the next list says so.
        secondPlayer.quit()
        screen.backToMenu()
        tryCompare(window.stackView, "busy", false)
        const again = Steps.openFromMenu(tc, "friendsButton")
        tryVerify(() => row(again, "friendRow_Marc") !== null, 5000)
        tryCompare(findChild(row(again, "friendRow_Marc"), "stateText"), "text", "Hors ligne", 5000)
        verify(Qt.colorEqual(findChild(row(again, "friendRow_Marc"), "onlineDot").color, "#666666"))
    }

    function test_refuse_from_the_screen() {
        const screen = friendsScreen()
        const nina = newPlayer("Nina")
        nina.sendFriendRequest("Lea")
        tryVerify(() => row(screen, "pendingRow_Nina") !== null, 5000, "the request listed")
        const refused = backend.sent("rejectFriendRequest").length
        mouseClick(findChild(row(screen, "pendingRow_Nina"), "refuseButton"))
        tryVerify(() => row(screen, "pendingRow_Nina") === null, 5000, "gone after the server's answer")
        compare(backend.sent("rejectFriendRequest").length, refused + 1)
        compare(backend.sent("rejectFriendRequest")[refused].requesterPseudo, "Nina")
        compare(row(screen, "friendRow_Nina"), null)
    }

    function test_accept_from_the_toast() {
        Steps.signIn(tc, "lea@exemple.fr", "motdepasse1")
        const olga = newPlayer("Olga")
        const accepted = backend.sent("acceptFriendRequest").length
        olga.sendFriendRequest("Lea")
        const toast = requestToast()
        tryCompare(toast, "visible", true, 5000)
        compare(toast.fromPseudo, "Olga")
        tryVerify(() => Math.abs(toast.y - toast.targetY) < 0.5, 2000)
        mouseClick(findChild(toast, "toastAccept"))
        tryVerify(() => backend.sent("acceptFriendRequest").length === accepted + 1, 5000)
        compare(backend.sent("acceptFriendRequest")[accepted].requesterPseudo, "Olga")
        tryCompare(toast, "visible", false, 2000)
        const screen = Steps.openFromMenu(tc, "friendsButton")
        tryVerify(() => row(screen, "friendRow_Olga") !== null, 5000, "Olga among the friends")
    }

    // Left alone, the request toast goes after 10 s and answers nothing.
    function test_request_toast_hides_by_itself() {
        Steps.signIn(tc, "lea@exemple.fr", "motdepasse1")
        const pia = newPlayer("Pia")
        const answers = backend.sent("acceptFriendRequest").length + backend.sent("rejectFriendRequest").length
        pia.sendFriendRequest("Lea")
        const toast = requestToast()
        tryCompare(toast, "visible", true, 5000)
        compare(toast.autoHideTimer.interval, 10000)
        verify(toast.autoHideTimer.running)
        tryCompare(toast, "visible", false, 15000)
        compare(backend.sent("acceptFriendRequest").length + backend.sent("rejectFriendRequest").length, answers)
        // Still waiting on the server, so listed on the friends screen.
        const screen = Steps.openFromMenu(tc, "friendsButton")
        tryVerify(() => row(screen, "pendingRow_Pia") !== null, 5000)
    }

    function test_remove_with_confirmation() {
        newFriend("Remi")
        const screen = friendsScreen()
        tryVerify(() => row(screen, "friendRow_Remi") !== null, 5000)
        const removals = backend.sent("removeFriend").length
        const confirmation = screen.removeConfirmation

        // "Non", and a click beside the panel, keep the friend.
        mouseClick(findChild(row(screen, "friendRow_Remi"), "removeButton"))
        tryCompare(confirmation, "visible", true)
        compare(findChild(confirmation, "confirmText").text, "Supprimer Remi de vos amis ?")
        mouseClick(findChild(confirmation, "confirmNo"))
        compare(confirmation.visible, false)
        mouseClick(findChild(row(screen, "friendRow_Remi"), "removeButton"))
        tryCompare(confirmation, "visible", true)
        mouseClick(confirmation, 5, 5)
        compare(confirmation.visible, false)
        compare(backend.sent("removeFriend").length, removals)
        verify(row(screen, "friendRow_Remi") !== null)

        mouseClick(findChild(row(screen, "friendRow_Remi"), "removeButton"))
        tryCompare(confirmation, "visible", true)
        mouseClick(findChild(confirmation, "confirmYes"))
        compare(confirmation.visible, false)
        tryVerify(() => row(screen, "friendRow_Remi") === null, 5000, "removed after the server's answer")
        compare(backend.sent("removeFriend")[removals].pseudo, "Remi")
    }

    function test_friend_statistics_open_from_the_list() {
        newFriend("Sami")
        const screen = friendsScreen()
        tryVerify(() => row(screen, "friendRow_Sami") !== null, 5000)
        const asked = backend.sent("getStats").length
        mouseClick(findChild(row(screen, "friendRow_Sami"), "statsArea"))
        const popup = screen.statsPopup
        tryCompare(popup, "visible", true)
        compare(popup.playerName, "Sami")
        compare(popup.hideFriendButton, true)
        tryVerify(() => backend.sent("getStats").length > asked, 5000)
        compare(backend.sent("getStats")[asked].pseudo, "Sami")
        // The server's answer reaches the popup.
        tryVerify(() => popup.stats.gamesPlayed !== undefined, 5000, "statistics received")
        popup.closePopup()
        compare(popup.visible, false)
    }

    // Two invitations in a row: the toast shows the second, and accepting it
    // joins the second lobby. Left alone, an invitation goes after 15 s.
    function test_invitations() {
        const ugo = newFriend("Ugo")
        Steps.signIn(tc, "lea@exemple.fr", "motdepasse1")
        const toast = findChild(window.contentItem, "lobbyInviteToast")
        lobbyCreated.target = ugo
        lobbyCreated.clear()

        ugo.createPrivateLobby()
        tryCompare(lobbyCreated, "count", 1, 5000)
        const firstCode = lobbyCreated.signalArguments[0][0]
        ugo.inviteFriendsToLobby(["Lea"])
        tryCompare(toast, "visible", true, 5000)
        compare(toast.lobbyCode, firstCode)
        compare(findChild(toast, "toastMessage").text, "Ugo vous invite à rejoindre sa partie privée")
        compare(toast.autoHideTimer.interval, 15000)
        const joins = backend.sent("joinPrivateLobby").length
        tryCompare(toast, "visible", false, 20000)
        compare(backend.sent("joinPrivateLobby").length, joins, "an ignored invitation sends nothing")

        ugo.inviteFriendsToLobby(["Lea"])
        tryCompare(toast, "visible", true, 5000)
        ugo.leaveLobby()
        ugo.createPrivateLobby()
        tryCompare(lobbyCreated, "count", 2, 5000)
        const secondCode = lobbyCreated.signalArguments[1][0]
        verify(secondCode !== firstCode)
        ugo.inviteFriendsToLobby(["Lea"])
        tryCompare(toast, "lobbyCode", secondCode, 5000)
        tryVerify(() => Math.abs(toast.y - toast.targetY) < 0.5, 2000)
        mouseClick(findChild(toast, "toastAccept"))
        tryVerify(() => backend.sent("joinPrivateLobby").length === joins + 1, 5000)
        compare(backend.sent("joinPrivateLobby")[joins].code, secondCode)
        // Signed in at the main menu is enough: the lobby room opens.
        tryVerify(() => currentScreen().lobbyCode === secondCode, 5000, "in the second lobby")
    }
}
