// The standard button: a plain button that clicks when pressed.
import QtQuick
import QtQuick.Controls
import QtMultimedia

Button {
    id: button

    SoundEffect {
        id: pressSound
        source: "qrc:/resources/sons/menu-click.wav"
    }

    onPressed: {
        if (AudioSettings.effectsEnabled && AppState.active)
            pressSound.play()
    }
}
