// A short interface sound (a click, a woosh), loaded ahead so that it plays
// at once. It exists only while the machine has an audio output: with none,
// no sound effect is made and the media module is not even loaded.
import QtQuick
import Coinche.App

Loader {
    id: sound

    property url soundSource
    // Untyped: naming the effect's type here would load the media module.
    readonly property var effect: item

    function play() {
        if (effect)
            effect.play()
    }

    active: AudioAvailability.available
    source: "qrc:/qml/ShortSoundEffect.qml"
    onLoaded: effect.source = soundSource
}
