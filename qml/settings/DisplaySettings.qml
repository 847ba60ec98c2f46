// How the table is laid out for this player: hand order and direction of
// play. The live properties change only through the save functions.
pragma Singleton
import QtQuick
import Qt.labs.settings

QtObject {
    id: displaySettings

    // true: strongest cards on the left; false: on the right.
    property bool strongCardsLeft: false
    // true: play goes anticlockwise on screen; false: clockwise.
    property bool antiClockwisePlay: true

    // Stored first, then applied; setValue writes through at once instead
    // of on the deferred flush of the property.
    function saveStrongCardsLeft(enabled: bool) {
        store.storedStrongCardsLeft = enabled
        store.setValue("storedStrongCardsLeft", enabled)
        strongCardsLeft = enabled
    }

    function saveAntiClockwisePlay(enabled: bool) {
        store.storedAntiClockwisePlay = enabled
        store.setValue("storedAntiClockwisePlay", enabled)
        antiClockwisePlay = enabled
    }

    // The stored copy, in the "Display" group of the application's settings.
    component Store: Settings {
        category: "Display"
        property bool storedStrongCardsLeft: false
        property bool storedAntiClockwisePlay: true
    }

    readonly property Store store: Store {}

    Component.onCompleted: {
        strongCardsLeft = store.storedStrongCardsLeft
        antiClockwisePlay = store.storedAntiClockwisePlay
    }
}
