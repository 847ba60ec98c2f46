// The menu music's player, played once through (no loop). The window makes
// it on the first start, so that the media back end stays out of the
// start-up and the splash plays no music.
import QtQuick
import QtMultimedia

MediaPlayer {
    id: player

    property url menuSource: "qrc:/resources/sons/menu-music.mp3"

    function startMusic() {
        if (mediaStatus === MediaPlayer.EndOfMedia)
            reload()
        play()
    }

    // A pause keeps the position; a stop rewinds. Only music that is playing
    // is paused: a stopped piece stays stopped (and starts again from the
    // beginning).
    function pauseMusic() {
        if (playbackState === MediaPlayer.PlayingState)
            pause()
    }

    function stopMusic() {
        stop()
        reload()
    }

    // The GStreamer back end of Qt 6.4 may report the end at once when a
    // stopped or finished piece is played again: it is loaded afresh instead.
    function reload() {
        source = ""
        source = menuSource
    }

    // The media back end of Qt 6.4 can crash when a player is destroyed with
    // its decoder still in place: the window lets go of the music while it
    // closes.
    function release() {
        stop()
        source = ""
    }

    objectName: "startupSound"
    source: menuSource
    audioOutput: AudioOutput {}
    onErrorOccurred: (error, errorString) => console.warn("MediaPlayer ERREUR:", error, errorString)
}
