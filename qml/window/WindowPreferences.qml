// What the window keeps of the player's choices and follows while it runs:
// the last game mode chosen, the music switched on or off in the settings,
// and an audio output plugged in. The window makes this once its first
// frame is on screen: neither the settings module nor the machine's audio
// outputs are needed to show the splash. It sees the window's names
// (mainWindow) as the window's screens do.
import QtQuick
import Qt.labs.settings
import Coinche.App

Item {
    visible: false

    component ModeStore: Settings {
        category: "GameMode"
        property int lastSelectedMode: 0
    }

    ModeStore {
        id: modeStore
    }

    Component.onCompleted: mainWindow.selectedMode = modeStore.lastSelectedMode

    Connections {
        target: mainWindow
        function onSelectedModeChanged() {
            modeStore.lastSelectedMode = mainWindow.selectedMode
        }
    }

    Connections {
        target: AudioSettings
        function onMusicEnabledChanged() {
            if (AudioSettings.musicEnabled && AppState.active)
                mainWindow.startMusic()
            else
                mainWindow.stopMusic()
        }
    }

    // An audio output that appears starts the menu music as the preference
    // says, once the menus have asked for it and never over a game.
    Connections {
        target: AudioAvailability
        function onAvailableChanged() {
            if (AudioAvailability.available && mainWindow.musicRequested && AudioSettings.musicEnabled
                    && AppState.active && !mainWindow.shouldLoadCoincheView)
                mainWindow.startMusic()
        }
    }
}
