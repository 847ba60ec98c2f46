// A button that leaves a screen: the standard button with the woosh sound.
import QtQuick
import QtQuick.Controls
import QtMultimedia

Button {
    id: button

    SoundEffect {
        id: pressSound
        source: "qrc:/resources/sons/woosh.wav"
    }

    onPressed: {
        if (AudioSettings.effectsEnabled && AppState.active)
            pressSound.play()
    }
}
