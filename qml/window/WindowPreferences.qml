// What the window keeps of the player's choices and follows while it runs:
// the last game mode chosen, and the music switched on or off in the
// settings. The window makes this once its first frame is on screen: the
// settings module it reads them through is not needed to show the splash.
// It sees the window's names (mainWindow) as the window's screens do.
import QtQuick
import Qt.labs.settings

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
}
