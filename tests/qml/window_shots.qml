// Pictures of the main menu, the statistics and the settings, the night
// sky's random stars left out so that two runs draw the same pixels. Run by
// the window_layout_screenshots target into $VIEW_SHOTS_DIR (not a test);
// tools/shots/compare.sh compares two such folders pixel by pixel.
import QtQuick
import QtTest

WindowTestCase {
    name: "WindowShots"
    when: windowShown

    property string dir: ""
    property string prefix: ""

    // Every sky under item drops its stars.
    function starless(item) {
        if (item.starCount !== undefined)
            item.starCount = 0
        for (let i = 0; i < item.children.length; ++i)
            starless(item.children[i])
    }

    function shot(name) {
        starless(window.contentItem)
        waitForRendering(window.contentItem)
        waitForRendering(window.contentItem)
        grabImage(window.contentItem).save(dir + "/" + prefix + "_" + name + ".png")
    }

    function open(buttonName) {
        const menu = waitForMainMenu()
        mouseClick(findChild(menu, buttonName))
        tryCompare(window.stackView, "busy", false)
        return currentScreen()
    }

    function back() {
        window.stackView.pop()
        tryCompare(window.stackView, "busy", false)
    }

    function tour(width, height, label) {
        prefix = label
        networkManager.clearCredentials()
        openWindow(1024, 768)
        window.minimumWidth = 0
        window.width = width
        window.height = height
        enterAsGuest("Zoe")
        window.accountType = "account"
        networkManager.updateBanner("coinche_success|gold")
        shot("main_menu")

        open("statsButton")
        verify(backend.reply({ type: "statsData", gamesPlayed: 40, gamesWon: 25, winRatio: 0.625,
                               maxWinStreak: 6, coincheAttempts: 9, coincheSuccess: 5,
                               capotAnnoncesTentes: 3, capotAnnoncesRealises: 2 }))
        // The cards' border light plays once as they show (not a test:
        // a still picture after it).
        wait(1500)
        shot("statistics")
        back()

        const settings = open("settingsButton")
        shot("settings")
        // Its account fields, further down.
        for (const part of [0.5, 1]) {
            settings.flickable.contentY = part * Math.max(0, settings.flickable.contentHeight - settings.flickable.height)
            shot("settings_" + (part * 100))
        }
        back()
        closeWindow()
    }

    function test_tour() {
        dir = backend.shotsDirectory()
        verify(dir !== "", "VIEW_SHOTS_DIR set")
        verify(backend.startPeer())
        tour(1024, 768, "desktop")
        tour(540, 960, "phone")
    }
}
