// The table's music and sound effects: the game music follows the music
// preference and the application's foreground state; the clips follow the
// effects rule on their own (EffectClip).
import QtQuick
import QtMultimedia

Item {
    id: sounds

    readonly property alias cardPlay: cardPlaySound
    readonly property alias trickWon: trickWonSound
    readonly property alias clock: clockSound
    readonly property alias sparkle: sparkleSound
    readonly property alias rocket: rocketSound

    function updateMusic() {
        if (AudioSettings.musicEnabled && AppState.active)
            music.play()
        else
            music.pause()
    }

    Component.onCompleted: {
        if (AudioSettings.musicEnabled)
            music.play()
    }

    Component.onDestruction: {
        music.stop()
        music.source = ""
    }

    MediaPlayer {
        id: music
        source: "qrc:/resources/sons/game-music.mp3"
        loops: MediaPlayer.Infinite
        audioOutput: AudioOutput {}
        onErrorOccurred: (error, errorString) => console.debug("Musique indisponible:", errorString)
    }

    EffectClip { id: cardPlaySound; source: "qrc:/resources/sons/card-play.mp3" }
    EffectClip { id: trickWonSound; source: "qrc:/resources/sons/trick-won.mp3" }
    EffectClip { id: clockSound; source: "qrc:/resources/sons/clock.wav" }
    EffectClip { id: sparkleSound; source: "qrc:/resources/sons/magic-sparkle.wav" }
    EffectClip { id: rocketSound; source: "qrc:/resources/sons/rocket.wav" }

    Connections {
        target: AudioSettings
        function onMusicEnabledChanged() {
            sounds.updateMusic()
        }
    }

    Connections {
        target: AppState
        function onActiveChanged() {
            sounds.updateMusic()
        }
    }
}
