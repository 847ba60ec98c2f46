// The sign-in screen's connection retry. This run's configured server
// address (COINCHE_SERVER_URL) is one where nothing is expected to answer.
import QtQuick
import QtTest

WindowTestCase {
    name: "Reconnect"
    when: windowShown

    AnimationClock {
        id: clock
    }

    SignalSpy {
        id: connectedSpy
        target: networkManager
        signalName: "connectedChanged"
    }

    function cleanupTestCase() {
        closeWindow()
    }

    function reconnectTimer() {
        const timer = findChild(currentScreen(), "reconnectTimer")
        verify(timer, "retry timer of the sign-in screen")
        return timer
    }

    // The first connection fails: the timer retries the configured address
    // until a link is made, then stops. It needs the run's client before
    // any link (a link once made is reopened by the client itself, and the
    // client cannot be replaced within a run): it is named to run first.
    function test_a_first_connection_retried() {
        verify(!backend.everLinked(), "the run's client has not been linked yet")
        closeWindow()
        openWindow()
        const login = waitForLogin()
        if (networkManager.connected)
            skip("a server answers at the configured address")
        const timer = reconnectTimer()
        compare(timer.running, true)
        compare(timer.interval, 3000)
        compare(timer.repeat, true)
        // Every tick is one more attempt, and every failed attempt is reported.
        connectedSpy.clear()
        tryVerify(() => connectedSpy.count >= 2, 10000, "two more attempts")
        compare(networkManager.connected, false)
        compare(timer.running, true)

        verify(backend.startPeer(), "scripted peer reachable")
        tryCompare(timer, "running", false)
        compare(currentScreen(), login)
    }

    // The sign-in screen, linked to the scripted peer.
    function signInScreenOnPeer() {
        if (!window || !currentScreen() || currentScreen().loginStack === undefined) {
            closeWindow()
            openWindow()
        }
        const login = waitForLogin()
        verify(backend.startPeer(), "scripted peer reachable")
        tryCompare(networkManager, "connected", true)
        tryCompare(reconnectTimer(), "running", false)
        return login
    }

    // An established link that drops is not shown to the views: the network
    // manager reopens it by itself, so the timer stays idle.
    function test_link_drop_while_signing_in() {
        const login = signInScreenOnPeer()
        const timer = reconnectTimer()
        compare(timer.running, false)
        connectedSpy.clear()
        backend.dropPeer()
        // Longer than a retry period on the clock of the window's timer.
        clock.restart()
        tryVerify(() => clock.elapsed >= 4000, 8000)
        compare(networkManager.connected, true, "still connected for the views")
        compare(connectedSpy.count, 0)
        compare(timer.running, false)

        // The reopening aims at the address of the lost link.
        verify(backend.listenWherePeerWas(), "client back where the peer was")
        tryCompare(connectedSpy, "count", 1)
        compare(networkManager.connected, true)
        compare(timer.running, false)
        compare(currentScreen(), login)
    }
}
