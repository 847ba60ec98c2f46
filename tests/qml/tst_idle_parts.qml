// The decorations of the shared controls, the splash, the avatar chooser and
// the loading screen move only while they can be seen: hidden, covered or
// with the application in the background, their endless animations stop,
// and they run again once shown.
import QtQuick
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

        function test_no_banner_button_no_animation() {
            const selector = createTemporaryObject(selectorComponent, root, { showBannerButton: false })
            checks.allStopped(selector, "a guest's selector")
        }
    }
}
