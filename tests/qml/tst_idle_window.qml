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

    SignalSpy {
        id: frameSpy
        target: tc.window
        signalName: "frameSwapped"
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

    // Around its open avatar popup the menu's sky goes on while its suits
    // hold still where they are (not back at their start), and go on from
    // there once the popup closes.
    function test_main_menu_around_its_popup() {
        const menu = mainMenuAsGuest("Silence")
        const animations = checks.endlessAnimations(menu)
        // A sequence moves the target of its steps.
        const targetOf = animation => animation.target
                                      || Array.prototype.map.call(animation.animations || [], step => step.target).find(target => !!target)
        const suitAnimation = animation => {
            const target = targetOf(animation)
            return !!target && /(heart|clover|diamond|spade)\.svg$/.test(String(target.source))
        }
        const suits = animations.filter(suitAnimation)
        const sky = animations.filter(animation => !suitAnimation(animation))
        compare(suits.length, suitAnimations, "the suits' animations found")
        const suitItems = [...new Set(suits.map(targetOf))]
        compare(suitItems.length, 20, "the twenty suits")
        const moving = list => list.filter(animation => animation.running && !animation.paused).length
        const places = () => suitItems.map(suit => [suit.x, suit.y, suit.rotation].join(","))

        tryVerify(() => moving(suits) === suitAnimations, 2000, "the suits move before the popup opens")
        mouseClick(findChild(menu, "avatarTile"))
        tryCompare(menu.avatarPopup, "opened", true)
        tryVerify(() => moving(suits) === 0, 2000, "the suits held behind the popup")
        verify(suits.every(animation => animation.running), "held, not stopped")
        tryVerify(() => moving(sky) >= stars, 2000, "the sky goes on behind the popup")
        const held = places()
        const frames = frameSpy.count
        tryVerify(() => frameSpy.count >= frames + 5, 5000, "frames drawn while the popup stands open")
        compare(places(), held, "no suit moved behind the popup")
        // The box hides what it covers without drawing it.
        const core = findChild(menu.avatarPopup.background, "opaqueCore")
        verify(core && core.visible, "the popup's box drawn opaque")

        menu.avatarPopup.close()
        tryCompare(menu.avatarPopup, "visible", false)
        tryVerify(() => moving(suits) === suitAnimations, 2000, "the suits go on once the popup closes")
        tryVerify(() => places().every((place, i) => place !== held[i]), 5000, "every suit moves again")
        // From where they stood: a fall started over would put a suit that
        // stood in the band back above it (its start is 150 or more above).
        suitItems.forEach((suit, i) => {
            const heldY = Number(held[i].split(",")[1])
            if (heldY > 0 && heldY < menu.height - 100)
                verify(suit.y >= heldY && suit.y < heldY + 100, "suit " + i + " went on from " + heldY + ", now at " + suit.y)
        })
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
