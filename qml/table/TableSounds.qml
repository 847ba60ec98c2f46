// The table's music and sound effects: the game music follows the music
// preference and the application's foreground state; the clips follow the
// effects rule on their own (EffectClip). Without an audio output there is
// no music player; one that appears during the game starts the music as the
// preference says.
import QtQuick
import QtMultimedia
import Coinche.App

Item {
    id: sounds

    readonly property alias cardPlay: cardPlaySound
    readonly property alias trickWon: trickWonSound
    readonly property alias clock: clockSound
    readonly property alias sparkle: sparkleSound
    readonly property alias rocket: rocketSound

    readonly property MediaPlayer music: musicLoader.item as MediaPlayer
    property bool completed: false

    function updateMusic() {
        if (!music)
            return
        if (AudioSettings.musicEnabled && AppState.active)
            music.play()
        else
            music.pause()
    }

    Component.onCompleted: {
        completed = true
        if (music && AudioSettings.musicEnabled)
            music.play()
    }

    Component.onDestruction: {
        if (music) {
            music.stop()
            music.source = ""
        }
    }

    Loader {
        id: musicLoader
        // Once made, the player stays: the media back end may crash when a
        // player is destroyed with its decoder in place.
        active: AudioAvailability.available || item !== null
        onLoaded: {
            if (sounds.completed)
                sounds.updateMusic()
        }
        sourceComponent: MediaPlayer {
            source: "qrc:/resources/sons/game-music.mp3"
            loops: MediaPlayer.Infinite
            audioOutput: AudioOutput {}
            onErrorOccurred: (error, errorString) => console.debug("Musique indisponible:", errorString)
        }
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
