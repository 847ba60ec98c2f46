// The player's sound preferences, shared by every view that plays music or
// effects. The live properties change only through the save functions.
pragma Singleton
import QtQuick
import Qt.labs.settings

QtObject {
    id: audioSettings

    property bool musicEnabled: true
    property bool effectsEnabled: true

    // Stored first, so that the choice survives even if the program stops
    // right after; setValue writes through at once instead of on the
    // deferred flush of the property.
    function saveMusicEnabled(enabled: bool) {
        store.storedMusicEnabled = enabled
        store.setValue("storedMusicEnabled", enabled)
        musicEnabled = enabled
    }

    function saveEffectsEnabled(enabled: bool) {
        store.storedEffectsEnabled = enabled
        store.setValue("storedEffectsEnabled", enabled)
        effectsEnabled = enabled
    }

    // The stored copy, in the "Audio" group of the application's settings.
    component Store: Settings {
        category: "Audio"
        property bool storedMusicEnabled: true
        property bool storedEffectsEnabled: true
    }

    readonly property Store store: Store {}

    Component.onCompleted: {
        musicEnabled = store.storedMusicEnabled
        effectsEnabled = store.storedEffectsEnabled
    }
}
