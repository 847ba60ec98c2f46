// The decorations of the shared controls, the splash, the avatar chooser and
// the loading screen move only while they can be seen: hidden, covered or
// with the application in the background, their endless animations stop,
// and they run again once shown. The starry sky leaves its fill to the
// window only where nothing but the window lies under it, and tells when
// its screen stands still.
import QtQuick
import QtQuick.Controls
import QtTest
import "qrc:/qml"

Item {
    id: root
    width: 800
    height: 600

    Component { id: skyComponent; StarryBackground {} }
    Component { id: statusComponent; ConnectionStatus { connected: false } }
    Component { id: splashComponent; SplashScreen { width: 800; height: 600 } }
    Component { id: loadingComponent; GameLoadingScreen { width: 800; height: 600 } }
    Component { id: selectorComponent; AvatarSelector { width: 600; height: 450; showBannerButton: true } }
    Component { id: holderComponent; Item { width: 800; height: 600 } }
    // A screen with its sky, and a screen holding a stack of its own (as the
    // sign-in view holds its pages).
    Component {
        id: skyScreenComponent
        Item {
            readonly property alias sky: screenSky
            StarryBackground { id: screenSky }
        }
    }
    Component {
        id: hostScreenComponent
        Item {
            readonly property alias pages: innerStack
            StackView {
                id: innerStack
                anchors.fill: parent
            }
        }
    }
    Component {
        id: stackComponent
        StackView { width: 800; height: 600 }
    }

    IdleChecks {
        id: checks
        testCase: parts
    }

    TestCase {
        id: parts
        name: "IdleParts"
        when: windowShown

        function initTestCase() {
            // The splash signs in as soon as it finds the link up.
            verify(backend.startPeer(), "scripted peer reachable")
        }

        function cleanup() {
            if (!AppState.active)
                checks.comeBack([Window.window])
        }

        // Each case: the component, the endless animations that must run
        // while it is shown (at least), and how it is hidden or covered.
        function test_stops_when_hidden_data() {
            return [
                { tag: "starry background", component: skyComponent, minimum: 80 },
                { tag: "blinking connection dot", component: statusComponent, minimum: 1 },
                // Nebulae (pulse, turn), the name's pulse and sweep, the stars;
                // the bar's glint runs only while the bar fills.
                { tag: "splash", component: splashComponent, minimum: 5 + 5 + 2 + 80 },
                // Planets, distant star, seat circles, dots, stars.
                { tag: "loading screen", component: loadingComponent, minimum: 3 + 1 + 4 + 3 + 80 },
                { tag: "banner button", component: selectorComponent, minimum: 1 }
            ]
        }

        function test_stops_when_hidden(data) {
            const item = createTemporaryObject(data.component, root)
            verify(item)
            checks.runningAtLeast(checks.endlessAnimations(item), data.minimum, "shown")
            item.visible = false
            checks.allStopped(item, "hidden")
            item.visible = true
            checks.runningAtLeast(checks.endlessAnimations(item), data.minimum, "shown again")
        }

        // The parent hides it, as the stack hides the screens under its top.
        function test_stops_under_a_hidden_parent() {
            const holder = createTemporaryObject(holderComponent, root)
            const sky = skyComponent.createObject(holder)
            checks.runningAtLeast(checks.endlessAnimations(sky), 80, "shown")
            holder.visible = false
            checks.allStopped(sky, "parent hidden")
            holder.visible = true
            checks.runningAtLeast(checks.endlessAnimations(sky), 80, "parent shown again")
        }

        function test_stops_in_the_background_data() {
            return test_stops_when_hidden_data()
        }

        function test_stops_in_the_background(data) {
            const item = createTemporaryObject(data.component, root)
            checks.runningAtLeast(checks.endlessAnimations(item), data.minimum, "in the foreground")
            checks.leaveForeground([Window.window])
            const stopped = checks.allStopped(item, "in the background")
            verify(stopped >= data.minimum, stopped + " animations looked at")
            checks.comeBack([Window.window])
            checks.runningAtLeast(checks.endlessAnimations(item), data.minimum, "back in the foreground")
        }

        function test_splash_loading_dots_pause_with_the_decorations() {
            const splash = createTemporaryObject(splashComponent, root)
            const dots = findChild(splash, "loadingDotsTimer")
            verify(dots, "the timer of the LOADING dots")
            tryCompare(dots, "running", true)
            splash.visible = false
            tryCompare(dots, "running", false)
            splash.visible = true
            checks.leaveForeground([Window.window])
            tryCompare(dots, "running", false)
            checks.comeBack([Window.window])
            tryCompare(dots, "running", true)
        }

        // The loading bar fills even in the background: the splash's
        // decision at 3.5 s does not wait for the player to come back.
        function test_splash_progress_goes_on_in_the_background() {
            const splash = createTemporaryObject(splashComponent, root)
            checks.leaveForeground([Window.window])
            tryVerify(() => splash.progress > 0, 3000, "progress while in the background")
            checks.comeBack([Window.window])
        }

        function test_connection_dot_is_still_when_connected() {
            const status = createTemporaryObject(statusComponent, root)
            checks.runningAtLeast(checks.endlessAnimations(status), 1, "disconnected")
            status.connected = true
            checks.allStopped(status, "connected")
            compare(status.children[0].opacity, 1, "the dot shows fully once still")
        }

        // Once the table is loaded over it, the loading screen's decorations
        // stop (and so does its starry background, which the table covers).
        function test_loading_screen_stops_under_the_table() {
            const screen = createTemporaryObject(loadingComponent, root)
            checks.runningAtLeast(checks.endlessAnimations(screen), 91, "waiting for the table")
            screen.viewUrl = Qt.resolvedUrl("IdleStandIn.qml")
            screen.gameActive = true
            tryVerify(() => screen.gameView !== null, 2000, "table stand-in loaded")
            checks.allStopped(screen, "under the table")
        }

        function test_banner_button_stops_while_the_list_is_open() {
            const selector = createTemporaryObject(selectorComponent, root)
            checks.runningAtLeast(checks.endlessAnimations(findChild(selector, "bannerButton")), 1, "button shown")
            selector.bannerListOpen = true
            checks.allStopped(selector, "list open over the button")
            selector.bannerListOpen = false
            checks.runningAtLeast(checks.endlessAnimations(findChild(selector, "bannerButton")), 1, "list closed")
        }

        // The window's clear draws the night under a screen that stands
        // still on top of its stack; while the stack moves, over another
        // window colour or outside a stack, the sky fills itself (the screen
        // under it would show through otherwise).
        function test_sky_fill_left_to_the_window_only_when_alone() {
            const window = Window.window
            const colour = window.color
            window.color = Theme.night
            try {
                const loose = createTemporaryObject(skyComponent, root)
                verify(loose.filled, "a sky outside a stack")

                const stack = createTemporaryObject(stackComponent, root)
                const first = stack.push(skyScreenComponent)
                tryCompare(stack, "busy", false)
                verify(!first.sky.filled, "alone on top of a still stack")

                const second = stack.push(skyScreenComponent)
                verify(stack.busy, "the push moves")
                verify(first.sky.filled, "the screen leaving while the stack moves")
                verify(second.sky.filled, "the screen coming while the stack moves")
                tryCompare(stack, "busy", false)
                verify(!second.sky.filled, "the new top once still")

                window.color = "black"
                verify(second.sky.filled, "over a window of another colour")
                window.color = Theme.night
                verify(!second.sky.filled, "over the night again")
                second.sky.backgroundColor = "#0a0a1a"
                verify(second.sky.filled, "a sky of its own colour")
                second.sky.backgroundColor = Theme.night

                // A page of a screen's own stack: alone only while that
                // screen is itself alone on top.
                const host = stack.push(hostScreenComponent)
                const page = host.pages.push(skyScreenComponent)
                verify(page.sky.filled, "while the host comes in")
                tryCompare(stack, "busy", false)
                tryCompare(host.pages, "busy", false)
                verify(!page.sky.filled, "the host and its page still on top")
                stack.pop()
                verify(page.sky.filled, "while the host leaves")
                tryCompare(stack, "busy", false)
                verify(!second.sky.filled, "the screen under it on top again")
            } finally {
                window.color = colour
            }
        }

        // A screen's textures are sampled texel for pixel only while it stands
        // still on top of its stack(s), where it lies on whole pixels; while
        // it slides, or outside a stack, they are smoothed.
        function test_sky_tells_when_its_screen_stands_still() {
            const loose = createTemporaryObject(skyComponent, root)
            verify(!loose.screenStill, "a sky outside a stack")

            const stack = createTemporaryObject(stackComponent, root)
            const first = stack.push(skyScreenComponent)
            tryCompare(stack, "busy", false)
            verify(first.sky.screenStill, "on top of a still stack")

            const second = stack.push(skyScreenComponent)
            verify(!first.sky.screenStill, "the screen leaving")
            verify(!second.sky.screenStill, "the screen coming")
            tryCompare(stack, "busy", false)
            verify(second.sky.screenStill, "the new top once still")
            verify(!first.sky.screenStill, "the covered screen")

            const host = stack.push(hostScreenComponent)
            const page = host.pages.push(skyScreenComponent)
            verify(!page.sky.screenStill, "a page while its host comes in")
            tryCompare(stack, "busy", false)
            tryCompare(host.pages, "busy", false)
            verify(page.sky.screenStill, "the host and its page still on top")
            stack.pop()
            verify(!page.sky.screenStill, "a page while its host leaves")
        }

        function test_no_banner_button_no_animation() {
            const selector = createTemporaryObject(selectorComponent, root, { showBannerButton: false })
            checks.allStopped(selector, "a guest's selector")
        }
    }
}
