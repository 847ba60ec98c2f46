// The friend request toast over the game table, with the "BOT ACTIVÉ" popup
// open under it: the player's answer reaches the server. The scripted peer
// plays the server's messages.
import QtQuick
import QtTest

WindowTestCase {
    name: "Toasts"
    when: windowShown

    function initTestCase() {
        verify(backend.startPeer(), "scripted peer reached")
    }

    function cleanupTestCase() {
        closeWindow()
    }

    function table() {
        mainMenuAsGuest("Toast")
        networkManager.gameModelReady()
        tryCompare(window, "shouldLoadCoincheView", true, 5000)
        let view = null
        tryVerify(() => (view = findChild(window.contentItem, "botReplacementLoader")) !== null, 10000,
                  "the table is shown")
        return view.parent
    }

    function test_answer_with_the_bot_popup_open_data() {
        return [
            { tag: "accept", button: "toastAccept", sent: "acceptFriendRequest" },
            { tag: "refuse", button: "toastRefuse", sent: "rejectFriendRequest" }
        ]
    }

    function test_answer_with_the_bot_popup_open(data) {
        const view = table()
        verify(backend.reply({ type: "botReplacement", message: "Un bot a pris le relais." }))
        const bot = findChild(view, "botReplacementLoader")
        tryCompare(bot, "status", Loader.Ready, 5000)
        tryCompare(bot.item, "opacity", 1, 3000)
        verify(backend.reply({ type: "friendRequestReceived", fromPseudo: "Marc", fromAvatar: "avataaars2.svg" }))
        let toast = null
        tryVerify(() => {
            toast = findChild(window.contentItem, "friendRequestToast")
            // Exactly there once its slide (which overshoots) has ended.
            return toast && toast.visible && toast.y === toast.targetY
        }, 5000, "the toast is down")
        if (backend.shotsDirectory() !== "" && data.tag === "accept")
            grabImage(window.contentItem).save(backend.shotsDirectory() + "/toast_over_bot_popup.png")
        const before = backend.sent(data.sent).length
        mouseClick(findChild(toast, data.button))
        tryVerify(() => backend.sent(data.sent).length === before + 1, 3000, data.sent + " sent")
        const sent = backend.sent(data.sent)[before]
        compare(sent.requesterPseudo, "Marc")
        compare(bot.active, true, "the bot popup stays until the player takes the seat back")
        window.returnToMainMenu()
        waitForMainMenu()
    }
}
