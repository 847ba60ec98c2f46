// The menu music through the window's navigation: when it starts, what the
// music preference and the application's foreground state do to it, and the
// game that silences it until the player is back in the menus.
import QtQuick
import QtTest
import QtMultimedia
import "qrc:/qml"

WindowTestCase {
    name: "Music"
    when: windowShown

    function initTestCase() {
        verify(backend.startPeer(), "scripted peer reachable")
        AudioSettings.saveMusicEnabled(true)
    }

    function cleanup() {
        // The preference is stored: leave it as the next run expects it.
        AudioSettings.saveMusicEnabled(true)
        closeWindow()
        testAudioOutputs.setCount(1)
    }

    function player() {
        return window.musicPlayer
    }

    function waitForMusic(state, message) {
        tryVerify(() => player() !== null && player().playbackState === state, 5000, message)
    }

    // The piece is really heard, not just in the playing state: a player
    // that reports the end at once on a second play shows up here.
    function waitForProgress() {
        tryVerify(() => player().position > 300, 5000,
                  "some of the piece played (state " + player().playbackState
                  + ", media " + player().mediaStatus + ", at " + player().position + ")")
    }

    // The menus start the music through a short delay timer: once it has
    // fired, nothing more is on its way.
    function waitForMusicDelay() {
        const timer = findChild(window, "musicStartTimer")
        verify(timer, "the window's music delay")
        tryCompare(timer, "running", false, 3000)
    }

    // With none of its windows shown (the test's own included), the
    // application leaves the foreground. The window is made the active one
    // first, so that no window hidden earlier still counts as focused.
    function leaveForeground() {
        window.requestActivate()
        tryCompare(window, "active", true, 3000)
        window.hide()
        Window.window.hide()
        tryCompare(AppState, "active", false, 3000)
    }

    function comeBack() {
        Window.window.show()
        window.show()
        window.requestActivate()
        tryCompare(AppState, "active", true, 3000)
    }

    // The scripted server deals a game: the window loads the table.
    function startGame() {
        verify(backend.reply({
            type: "gameFound", playerPosition: 0, gameMode: "coinche",
            myCards: [{ value: 7, suit: 3 }, { value: 14, suit: 6 }],
            opponents: [{ position: 1, name: "Bot 1", avatar: "avataaars2.svg" },
                        { position: 2, name: "Bot 2", avatar: "avataaars3.svg" },
                        { position: 3, name: "Bot 3", avatar: "avataaars4.svg" }]
        }))
        tryCompare(window, "shouldLoadCoincheView", true, 3000)
        tryVerify(() => currentScreen().gameView !== null, 3000, "game view loaded")
    }

    function test_1_splash_is_silent_and_the_sign_in_screen_starts_the_music() {
        // Where the window stands when its player is made: never on the splash.
        let screenAtPlayer = null
        openWindow()
        const notePlayer = () => { if (player() && !screenAtPlayer) screenAtPlayer = currentScreen() }
        window.musicPlayerChanged.connect(notePlayer)
        tryCompare(AppState, "active", true, 3000)
        verify(currentScreen().loginStack === undefined, "the splash comes first")
        compare(player(), null, "no player made with the splash")
        const login = waitForLogin()
        waitForMusic(MediaPlayer.PlayingState, "music 500 ms after the sign-in screen")
        window.musicPlayerChanged.disconnect(notePlayer)
        compare(screenAtPlayer, login, "the player made once the sign-in screen was shown")
        compare(String(player().source), "qrc:/resources/sons/menu-music.mp3")
        compare(player().loops, 1, "played once through")
    }

    function test_2_preference_and_foreground() {
        openWindow()
        const menu = enterAsGuest("Mélodie")
        waitForMusic(MediaPlayer.PlayingState, "playing in the main menu")
        waitForProgress()

        // The screens behind the main menu keep it going.
        mouseClick(findChild(menu, "rulesButton"))
        tryCompare(window.stackView, "depth", 2)
        tryCompare(window.stackView, "busy", false)
        const heard = player().position
        tryVerify(() => player().position > heard + 200, 3000, "still running on the rules screen")
        compare(player().playbackState, MediaPlayer.PlayingState)
        window.stackView.pop()
        tryCompare(window.stackView, "busy", false)

        // Switched off: stopped and rewound; switched on in the foreground: playing.
        AudioSettings.saveMusicEnabled(false)
        tryCompare(player(), "playbackState", MediaPlayer.StoppedState)
        tryCompare(player(), "position", 0)
        AudioSettings.saveMusicEnabled(true)
        waitForMusic(MediaPlayer.PlayingState, "playing again once switched on")

        // In the background: paused where it was; back: resumed from there.
        waitForProgress()
        leaveForeground()
        tryCompare(player(), "playbackState", MediaPlayer.PausedState)
        const pausedAt = player().position
        verify(pausedAt > 0)
        // Held over the whole stay in the background, return included.
        const moves = []
        const noteMove = () => {
            if (player().playbackState === MediaPlayer.PausedState)
                moves.push(player().position)
        }
        player().positionChanged.connect(noteMove)
        comeBack()
        player().positionChanged.disconnect(noteMove)
        verify(moves.every(p => p === pausedAt), "the position held while paused: " + moves)
        waitForMusic(MediaPlayer.PlayingState, "resumed in the foreground")
        verify(player().position >= pausedAt, "resumed, not restarted")

        // Switched on while in the background: nothing plays until it returns.
        AudioSettings.saveMusicEnabled(false)
        tryCompare(player(), "playbackState", MediaPlayer.StoppedState)
        leaveForeground()
        AudioSettings.saveMusicEnabled(true)
        // The preference is handled as it changes; no start is pending.
        compare(findChild(window, "musicStartTimer").running, false)
        compare(player().playbackState, MediaPlayer.StoppedState, "not started in the background")
        comeBack()
        waitForMusic(MediaPlayer.PlayingState, "plays once back in the foreground")
        waitForProgress()
        compare(currentScreen(), menu)
    }

    function test_3_game_silences_the_menus_data() {
        return [
            { tag: "music on", enabled: true, after: MediaPlayer.PlayingState },
            { tag: "music off", enabled: false, after: MediaPlayer.StoppedState }
        ]
    }

    function test_3_game_silences_the_menus(data) {
        openWindow()
        enterAsGuest("Mélodie")
        waitForMusic(MediaPlayer.PlayingState, "playing in the main menu")
        waitForProgress()
        startGame()
        tryCompare(player(), "playbackState", MediaPlayer.StoppedState, 1000, "stopped by the game view")
        tryCompare(player(), "position", 0)

        // Back in the foreground during the game: still silent.
        leaveForeground()
        comeBack()
        // Coming back is handled as the state changes; no start is pending.
        waitForMusicDelay()
        compare(player().playbackState, MediaPlayer.StoppedState, "no menu music over the game")

        if (!data.enabled)
            AudioSettings.saveMusicEnabled(false)
        window.returnToMainMenu()
        waitForMainMenu()
        compare(window.shouldLoadCoincheView, false)
        waitForMusicDelay()  // past the main menu's own start delay
        if (data.after === MediaPlayer.PlayingState)
            waitForMusic(data.after, "playing again in the menus")
        compare(player().playbackState, data.after)
        if (data.after === MediaPlayer.PlayingState)
            waitForProgress()
    }

    // Without an audio output the menus make no player at all; one plugged
    // in later starts the music if the preference allows it.
    function test_4_no_output_until_one_is_plugged_in_data() {
        return [
            { tag: "music on", enabled: true },
            { tag: "music off", enabled: false }
        ]
    }

    function test_4_no_output_until_one_is_plugged_in(data) {
        testAudioOutputs.setCount(0)
        AudioSettings.saveMusicEnabled(data.enabled)
        openWindow()
        enterAsGuest("Mélodie")
        waitForMusicDelay()
        compare(player(), null, "no player without an output")

        testAudioOutputs.setCount(1)
        if (data.enabled) {
            waitForMusic(MediaPlayer.PlayingState, "playing once an output is there")
            waitForProgress()
        } else {
            compare(player(), null, "music off: still no player")
            // Switched on afterwards, it plays on the new output.
            AudioSettings.saveMusicEnabled(true)
            waitForMusic(MediaPlayer.PlayingState, "playing once switched on")
        }

        // Unplugged: the player made stays; nothing else changes.
        testAudioOutputs.setCount(0)
        verify(player() !== null)
    }
}
