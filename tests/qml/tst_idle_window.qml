// The window's screens stop moving when they are not seen: a sign-in screen
// under the form pushed on it, the main menu under the screens pushed from
// it, everything while the application is in the background; and they
// move again once shown.
import QtQuick
import QtTest
import "qrc:/qml"

WindowTestCase {
    id: tc
    name: "IdleWindow"
    when: windowShown

    readonly property int stars: 80
    // Each falling suit sways, falls and turns.
    readonly property int suitAnimations: 20 * 3

    IdleChecks {
        id: checks
        testCase: tc
    }

    function initTestCase() {
        verify(backend.startPeer(), "scripted peer reachable")
    }

    function cleanup() {
        if (!AppState.active)
            checks.comeBack([window, Window.window])
    }

    function cleanupTestCase() {
        closeWindow()
    }

    function welcomeScreen() {
        closeWindow()
        openWindow()
        const login = waitForLogin()
        const welcome = login.loginStack.currentItem
        compare(welcome.objectName, "welcomeScreen")
        return welcome
    }

    // The stars repaint the window on every frame: nothing may fill all of
    // it underneath, not even the sky, whose night is the window's own
    // clear once the screen stands still (the bands are drawn on their own).
    function test_one_opaque_fill_under_the_stars_data() {
        return [
            { tag: "welcome" },
            { tag: "main menu" }
        ]
    }

    function test_one_opaque_fill_under_the_stars(data) {
        if (data.tag === "welcome")
            welcomeScreen()
        else
            mainMenuAsGuest("Silence")
        tryCompare(window.stackView, "busy", false)
        const area = findChild(window.contentItem, "phoneContainer")
        verify(area, "the letterboxed content")
        const fills = checks.opaqueFillsCovering(window.contentItem, area)
        compare(fills.length, 0, "opaque fills over the whole content: " + fills.map(String).join(", "))
        verify(Qt.colorEqual(window.color, Theme.night), "the window's clear draws the night")
    }

    function test_sign_in_screen_under_a_form_data() {
        return [
            { tag: "registration", button: "registerButton", screen: "registerScreen" },
            { tag: "sign-in", button: "signInButton", screen: "signInScreen" },
            { tag: "guest", button: "guestButton", screen: "guestScreen" }
        ]
    }

    function test_sign_in_screen_under_a_form(data) {
        const welcome = welcomeScreen()
        const stack = currentScreen().loginStack
        checks.runningAtLeast(checks.endlessAnimations(welcome), stars, "welcome shown")
        const button = findChild(welcome, data.button)
        tryCompare(button, "enabled", true)
        mouseClick(button)
        tryCompare(stack, "busy", false)
        const form = stack.currentItem
        compare(form.objectName, data.screen)
        checks.allStopped(welcome, "welcome under the " + data.tag + " form")
        checks.runningAtLeast(checks.endlessAnimations(form), stars, data.tag + " form shown")
        mouseClick(findChild(form, "backButton"))
        tryCompare(stack, "busy", false)
        compare(stack.currentItem, welcome)
        checks.runningAtLeast(checks.endlessAnimations(welcome), stars, "welcome shown again")
    }

    function test_sign_in_screen_in_the_background() {
        const welcome = welcomeScreen()
        checks.runningAtLeast(checks.endlessAnimations(welcome), stars, "in the foreground")
        checks.leaveForeground([window, Window.window])
        checks.allStopped(window.contentItem, "the window in the background")
        checks.comeBack([window, Window.window])
        checks.runningAtLeast(checks.endlessAnimations(welcome), stars, "back in the foreground")
    }

    function test_main_menu_under_a_pushed_screen_data() {
        return [
            { tag: "statistics", request: "statsRequested" },
            { tag: "settings", request: "settingsRequested" },
            { tag: "rules", request: "rulesRequested" },
            { tag: "friends", request: "friendsRequested" }
        ]
    }

    function test_main_menu_under_a_pushed_screen(data) {
        const menu = mainMenuAsGuest("Silence")
        checks.runningAtLeast(checks.endlessAnimations(menu), stars + suitAnimations, "menu shown")
        menu[data.request]()
        tryCompare(window.stackView, "depth", 2)
        tryCompare(window.stackView, "busy", false)
        checks.allStopped(menu, "menu under " + data.tag)
        window.stackView.pop()
        tryCompare(window.stackView, "busy", false)
        compare(currentScreen(), menu)
        checks.runningAtLeast(checks.endlessAnimations(menu), stars + suitAnimations, "menu shown again")
    }

    // The menu stays in sight around its avatar popup: its sky and suits go on.
    function test_main_menu_moves_around_its_popup() {
        const menu = mainMenuAsGuest("Silence")
        mouseClick(findChild(menu, "avatarTile"))
        tryCompare(menu.avatarPopup, "opened", true)
        checks.runningAtLeast(checks.endlessAnimations(menu), stars + suitAnimations, "menu behind its popup")
        // The box hides what it covers without drawing it.
        const core = findChild(menu.avatarPopup.background, "opaqueCore")
        verify(core && core.visible, "the popup's box drawn opaque")
        menu.avatarPopup.close()
        tryCompare(menu.avatarPopup, "visible", false)
    }

    function test_main_menu_in_the_background() {
        const menu = mainMenuAsGuest("Silence")
        checks.runningAtLeast(checks.endlessAnimations(menu), stars + suitAnimations, "in the foreground")
        checks.leaveForeground([window, Window.window])
        checks.allStopped(window.contentItem, "the window in the background")
        checks.comeBack([window, Window.window])
        checks.runningAtLeast(checks.endlessAnimations(menu), stars + suitAnimations, "back in the foreground")
    }
}
