// The way in as a new player meets it, in the window at its first size:
// the keyboard in the popups of the sign-in screens and the main menu, and
// the sizes the buttons are drawn at.
import QtQuick
import QtTest

WindowTestCase {
    name: "WayIn"
    when: windowShown

    SignalSpy {
        id: behindSpy
        signalName: "clicked"
    }

    function initTestCase() {
        verify(backend.startServer(), "game server started and reached")
    }

    function cleanupTestCase() {
        closeWindow()
    }

    // No popup left open over the next case.
    function cleanup() {
        if (!window || !currentScreen())
            return
        const shown = currentScreen().loginStack !== undefined ? currentScreen().loginStack.currentItem
                                                               : currentScreen()
        for (const name of ["avatarPopup", "privacyPolicy"]) {
            const popup = popupOf(shown, name)
            if (popup && popup.visible) {
                popup.close()
                tryCompare(popup, "visible", false)
            }
        }
    }

    // The avatar popup of the main menu or of a sign-in screen's avatar
    // button, or a sign-in screen's privacy policy.
    function popupOf(screen, name) {
        if (name === "privacyPolicy")
            return screen.privacyPolicy || null
        if (screen.avatarPopup !== undefined)
            return screen.avatarPopup
        const button = findChild(screen, "avatarChoiceButton")
        return button ? button.popup : null
    }

    // The sign-in screen reached from the welcome screen by this button.
    function signInScreen(buttonName) {
        if (!window || !currentScreen() || currentScreen().loginStack === undefined) {
            closeWindow()
            openWindow()
        }
        const login = waitForLogin()
        while (login.loginStack.depth > 1) {
            login.loginStack.pop()
            tryCompare(login.loginStack, "busy", false)
        }
        const button = findChild(login.loginStack.currentItem, buttonName)
        tryCompare(button, "enabled", true)
        mouseClick(button)
        tryCompare(login.loginStack, "busy", false)
        return login.loginStack.currentItem
    }

    function screenFor(where) {
        if (where === "guest")
            return signInScreen("guestButton")
        if (where === "registration")
            return signInScreen("registerButton")
        return mainMenuAsGuest("Clavier")
    }

    // The window holds the keyboard focus, as a player's window does.
    function activateWindow() {
        window.requestActivate()
        tryCompare(window, "active", true, 3000)
    }

    // Each popup with a button of the screen behind it holding the focus:
    // Escape closes the popup; Space and Enter stay in it (the button behind
    // is not pressed, and no other popup opens over it).
    function test_popup_keys_data() {
        const rows = []
        const popups = [
            { where: "guest", popup: "avatarPopup", opener: "avatarChoiceButton", behind: "avatarChoiceButton" },
            { where: "guest", popup: "privacyPolicy", opener: "", behind: "avatarChoiceButton" },
            { where: "registration", popup: "avatarPopup", opener: "avatarChoiceButton", behind: "avatarChoiceButton" },
            { where: "registration", popup: "privacyPolicy", opener: "", behind: "avatarChoiceButton" },
            { where: "main menu", popup: "avatarPopup", opener: "avatarTile", behind: "rulesButton" }
        ]
        const keys = [
            { name: "Escape", key: Qt.Key_Escape, closes: true },
            { name: "Space", key: Qt.Key_Space, closes: false },
            { name: "Enter", key: Qt.Key_Return, closes: false }
        ]
        for (const p of popups) {
            for (const k of keys) {
                rows.push({ tag: p.where + " " + p.popup + " " + k.name, where: p.where, popup: p.popup,
                            opener: p.opener, behind: p.behind, key: k.key, closes: k.closes })
            }
        }
        return rows
    }

    function test_popup_keys(data) {
        const screen = screenFor(data.where)
        activateWindow()
        const behind = findChild(screen, data.behind)
        verify(behind, data.behind)
        behind.forceActiveFocus()
        verify(behind.activeFocus, "the button behind holds the focus")

        const popup = popupOf(screen, data.popup)
        verify(popup, data.popup)
        if (data.opener !== "")
            mouseClick(findChild(screen, data.opener))
        else
            popup.open()
        tryCompare(popup, "opened", true)
        // Every other popup of the screen, to see that none opens.
        const others = [popupOf(screen, "avatarPopup"), popupOf(screen, "privacyPolicy")]
                .filter(other => other && other !== popup)

        behindSpy.target = behind
        behindSpy.clear()
        const depth = window.stackView.depth
        keyClick(data.key)
        if (data.closes) {
            tryCompare(popup, "visible", false, 2000, "closed by the key")
        } else {
            waitForRendering(window.contentItem)
            compare(popup.opened, true, "still open")
        }
        compare(behindSpy.count, 0, "the button behind was not pressed")
        for (const other of others)
            compare(other.visible, false, "no other popup opened")
        compare(window.stackView.depth, depth, "nothing pushed behind")
    }

    // Drawn size of each control in the window at 1024 x 768 (content
    // 1024 x 576: sign-in and menu scale 0.75, form width 409.6): the
    // control and its background alike.
    function test_button_sizes_data() {
        const form = 1024 * 0.4
        return [
            { tag: "welcome: create an account", where: "welcome", name: "registerButton", w: form, h: 90 },
            { tag: "welcome: sign in", where: "welcome", name: "signInButton", w: form, h: 90 },
            { tag: "welcome: guest", where: "welcome", name: "guestButton", w: form, h: 90 },
            { tag: "guest: back", where: "guest", name: "backButton", w: 75, h: 75 },
            { tag: "guest: avatar choice", where: "guest", name: "avatarChoiceButton", w: form, h: 75 },
            { tag: "guest: continue", where: "guest", name: "continueButton", w: form, h: 75 },
            { tag: "registration: create", where: "registration", name: "createButton", w: form, h: 75 },
            { tag: "menu: play online", where: "main menu", name: "playOnlineButton", w: 1024 / 3.35, h: 90 },
            { tag: "menu: private game", where: "main menu", name: "privateGameButton", w: 1024 / 3.35, h: 90 },
            { tag: "menu: training", where: "main menu", name: "trainingButton", w: 1024 / 3.35, h: 90 },
            { tag: "menu: friends", where: "main menu", name: "friendsButton", w: 90, h: 90 },
            { tag: "menu: statistics", where: "main menu", name: "statsButton", w: 90, h: 90 },
            { tag: "menu: rules", where: "main menu", name: "rulesButton", w: 90, h: 90 },
            { tag: "menu: settings", where: "main menu", name: "settingsButton", w: 90, h: 90 }
        ]
    }

    function test_button_sizes(data) {
        let screen
        if (data.where === "welcome") {
            screen = signInScreen("guestButton")
            const login = currentScreen()
            login.loginStack.pop()
            tryCompare(login.loginStack, "busy", false)
            screen = login.loginStack.currentItem
        } else {
            screen = screenFor(data.where)
        }
        // The window at the reference size (the window helper fits a new
        // window to the screen).
        window.width = 1024
        window.height = 768
        tryCompare(window, "minRatio", 0.75)
        const control = findChild(screen, data.name)
        verify(control, data.name)
        waitForRendering(control)
        fuzzyCompare(control.width, data.w, 0.5, "width")
        fuzzyCompare(control.height, data.h, 0.5, "height")
        const face = control.background
        verify(face, "drawn background")
        fuzzyCompare(face.x, 0, 0.5, "background from the left edge")
        fuzzyCompare(face.y, 0, 0.5, "background from the top edge")
        fuzzyCompare(face.width, data.w, 0.5, "background width")
        fuzzyCompare(face.height, data.h, 0.5, "background height")
    }
}
