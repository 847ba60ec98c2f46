// One sound clip of the table. It is heard only while effects are on, the
// application is in the foreground and the machine has an audio output; a
// new trigger restarts it. The player is made on the first trigger that is
// heard, so a table whose effects are off, or that has nowhere to play,
// builds none.
import QtQuick
import QtMultimedia
import Coinche.App

Item {
    id: clip

    property url source

    readonly property bool playing: player !== null && player.playbackState === MediaPlayer.PlayingState
    readonly property MediaPlayer player: loader.item as MediaPlayer
    // Triggers that reached the player (effects on, application active,
    // an output to play on).
    property int startCount: 0

    function play() {
        if (!AudioSettings.effectsEnabled || !AppState.active || !AudioAvailability.available)
            return
        ++startCount
        loader.active = true
        player.stop()
        // A finished clip may report its end at once when played again
        // (GStreamer back end of Qt 6.4): it is loaded afresh.
        if (player.mediaStatus === MediaPlayer.EndOfMedia) {
            player.source = ""
            player.source = clip.source
        }
        player.play()
    }

    function stop() {
        if (player)
            player.stop()
    }

    // The media back end may crash when a player is destroyed with its
    // decoder in place: the clip lets go of its media first.
    Component.onDestruction: {
        if (player) {
            player.stop()
            player.source = ""
        }
    }

    Loader {
        id: loader
        active: false
        sourceComponent: MediaPlayer {
            source: clip ? clip.source : ""
            audioOutput: AudioOutput {}
            onErrorOccurred: (error, errorString) => console.debug("Son indisponible:", clip.source, errorString)
        }
    }
}
