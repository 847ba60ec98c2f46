// A guest's way from the splash to the main menu on our real game server,
// and what the main menu offers a guest.
import QtQuick
import QtTest

WindowTestCase {
    name: "Guest"
    when: windowShown

    AnimationClock {
        id: clock
    }

    SignalSpy {
        id: guestMessageSpy
        signalName: "shown"
    }

    function initTestCase() {
        verify(backend.startServer(), "game server started and reached")
    }

    function cleanupTestCase() {
        closeWindow()
    }

    // A failed step must not leave the modal popup over the next cases.
    function cleanup() {
        const screen = currentScreen()
        if (screen && screen.avatarPopup)
            screen.avatarPopup.close()
    }

    function test_guest_entry() {
        closeWindow()
        openWindow()
        compare(window.title, "Zoz id Ozuzeza")
        tryVerify(() => currentScreen() !== null, 2000)
        verify(currentScreen().loginStack === undefined, "the splash comes first")
        const login = waitForLogin()
        const welcome = login.loginStack.currentItem
        compare(welcome.objectName, "welcomeScreen")
        const guestButton = findChild(welcome, "guestButton")
        tryCompare(guestButton, "enabled", true)
        mouseClick(guestButton)
        tryCompare(login.loginStack, "busy", false)
        const guest = login.loginStack.currentItem
        guest.nameField.text = "Gaston"
        mouseClick(findChild(guest, "continueButton"))
        const menu = waitForMainMenu()
        compare(window.accountType, "guest")
        compare(window.loggedInPlayerName, "Gaston")
        tryCompare(networkManager, "playerPseudo", "Gaston", 5000)
        compare(findChild(menu, "playerName").text, "Gaston")
        compare(window.stackView.depth, 1)
    }

    // The content keeps at most a 16:9 shape, centred with black bands.
    function test_letterbox() {
        mainMenuAsGuest()
        const container = findChild(window.contentItem, "phoneContainer")
        const w = window.width
        const h = window.height
        verify(w >= h, "a desktop window is never narrower than tall")
        const expectedHeight = w / h < 16 / 9 ? w * 9 / 16 : h
        fuzzyCompare(container.width, w, 0.01)
        fuzzyCompare(container.height, expectedHeight, 0.01)
        fuzzyCompare(container.y, (h - expectedHeight) / 2, 0.01)
        fuzzyCompare(window.minRatio, Math.min(w / 1024, expectedHeight / 768), 0.0001)
        compare(window.minimumWidth, h)
    }

    function test_mode_arrows_data() {
        return [
            { tag: "left in coinche does nothing", start: 0, arrow: "modeLeftArrow", expected: 0, name: "Coinche" },
            { tag: "right in coinche goes to belote", start: 0, arrow: "modeRightArrow", expected: 1, name: "Belote" },
            { tag: "right in belote does nothing", start: 1, arrow: "modeRightArrow", expected: 1, name: "Belote" },
            { tag: "left in belote goes to coinche", start: 1, arrow: "modeLeftArrow", expected: 0, name: "Coinche" }
        ]
    }

    function test_mode_arrows(data) {
        const menu = mainMenuAsGuest()
        window.selectedMode = data.start
        mouseClick(findChild(menu, data.arrow))
        compare(window.selectedMode, data.expected)
        compare(findChild(menu, "modeName").text, data.name)
    }

    function test_guest_buttons_data() {
        return [
            { tag: "friends", button: "friendsButton", message: "Vous devez avoir un compte pour voir vos amis" },
            { tag: "statistics", button: "statsButton", message: "Vous devez avoir un compte pour voir vos statistiques" }
        ]
    }

    function test_guest_buttons(data) {
        const menu = mainMenuAsGuest()
        const button = findChild(menu, data.button)
        const box = findChild(menu, "guestMessageBox")
        tryCompare(box, "visible", false, 6000)
        compare(button.enabled, false)
        guestMessageSpy.target = box
        guestMessageSpy.clear()
        let hiddenAt = -1
        const noteHidden = () => { if (!box.visible) hiddenAt = clock.elapsed }
        box.visibleChanged.connect(noteHidden)
        mouseClick(button)
        clock.restart()
        compare(box.visible, true)
        compare(findChild(box, "toastText").text, data.message)
        compare(window.stackView.depth, 1, "nothing pushed")
        // A second click 3 s in (on the clock of the views' timers) does not
        // extend the 5 s: the box goes at 5 s, not 8 s.
        tryVerify(() => clock.elapsed >= 3000, 6000)
        compare(box.visible, true)
        mouseClick(button)
        compare(guestMessageSpy.count, 1, "not shown again")
        tryCompare(box, "visible", false, 6000)
        box.visibleChanged.disconnect(noteHidden)
        verify(hiddenAt >= 4900 && hiddenAt < 5500, "hidden 5 s after the first click, at " + hiddenAt)
    }

    function test_guest_avatar_popup() {
        const menu = mainMenuAsGuest()
        mouseClick(findChild(menu, "avatarTile"))
        tryCompare(menu.avatarPopup, "opened", true)
        const selector = menu.avatarSelector
        compare(selector.showBannerButton, false)
        compare(findChild(selector, "bannerButton").visible, false)
        tryVerify(() => findChild(selector, "avatarCell_avataaars2.svg") !== null, 2000)
        const cell = findChild(selector, "avatarCell_avataaars2.svg")
        tryVerify(() => cell.width > 0 && cell.visible, 2000, "the grid laid out")
        waitForRendering(selector)
        mouseClick(cell)
        compare(networkManager.playerAvatar, "avataaars2.svg")
        compare(menu.avatarPopup.opened, true, "the popup stays open")
        menu.avatarPopup.close()
        tryCompare(menu.avatarPopup, "visible", false)
    }

    function test_training_starts_a_game() {
        const menu = mainMenuAsGuest()
        window.selectedMode = 1
        mouseClick(findChild(menu, "trainingButton"))
        compare(networkManager.gameMode, "belote")
        // The server deals a training game: the window shows the table.
        tryCompare(window, "shouldLoadCoincheView", true, 15000)
        compare(window.pendingViewUrl, "qrc:/qml/BeloteView.qml")
        window.returnToMainMenu()
        waitForMainMenu()
        compare(window.shouldLoadCoincheView, false)
        window.selectedMode = 0
    }

    // A name the server refuses keeps the player on the guest screen with
    // the server's reason; the line goes as soon as the name is edited, and
    // another name leads to the menu.
    function test_refused_name_data() {
        return [
            { tag: "an account's name", name: "Bertrand",
              reason: "Ce pseudo appartient à un compte : connectez-vous pour l'utiliser" },
            { tag: "invisible", name: "\u3164\u3164",
              reason: "Pseudo invalide" }  // a name nobody would see
        ]
    }

    function test_refused_name(data) {
        if (data.tag === "an account's name") {
            verify(backend.createAccount("Bertrand", "bertrand@exemple.fr", "motdepasse1"))
            networkManager.clearCredentials()
            verify(backend.startServer(true), "a signed-out link")
        }
        closeWindow()
        openWindow()
        const login = waitForLogin()
        const welcome = login.loginStack.currentItem
        tryCompare(findChild(welcome, "guestButton"), "enabled", true)
        mouseClick(findChild(welcome, "guestButton"))
        tryCompare(login.loginStack, "busy", false)
        const guest = login.loginStack.currentItem
        guest.nameField.text = data.name
        mouseClick(findChild(guest, "continueButton"))
        const error = findChild(guest, "guestError")
        tryVerify(() => error.text.startsWith(data.reason), 5000, "the server's reason: " + error.text)
        compare(guest.waiting, false)
        compare(findChild(guest, "continueButton").enabled, true)
        compare(currentScreen(), login, "still signing in")
        compare(login.loginStack.currentItem, guest)
        compare(networkManager.playerPseudo, "")
        if (backend.shotsDirectory() !== "")
            grabImage(window.contentItem).save(backend.shotsDirectory() + "/guest_refused_"
                                               + (data.tag === "invisible" ? "invisible" : "account") + ".png")

        guest.nameField.text = "Gaspard"
        compare(error.text, "", "the line goes with the edit")
        mouseClick(findChild(guest, "continueButton"))
        waitForMainMenu()
        compare(window.loggedInPlayerName, "Gaspard")
        compare(networkManager.playerPseudo, "Gaspard")
    }
}
