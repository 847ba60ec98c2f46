// A button that leaves a screen: the standard button with the woosh sound.
import QtQuick
import QtQuick.Controls

Button {
    id: button

    // Escape goes back as this button does, while it is on screen and no
    // overlay of its screen takes Escape for itself.
    property bool escapeEnabled: true

    // The style's insets would draw the background smaller than the button
    // (12 pixels shorter in the Material style): every screen sizes its
    // buttons to what it draws.
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0

    ShortSound {
        id: pressSound
        soundSource: "qrc:/resources/sons/woosh.wav"
    }

    onPressed: {
        if (AudioSettings.effectsEnabled && AppState.active)
            pressSound.play()
    }

    Shortcut {
        sequence: "Escape"
        enabled: button.escapeEnabled && button.visible && button.enabled
        onActivated: button.clicked()
    }

    // Enter clicks a button that has the keyboard focus, as Space does.
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    // Where the keyboard focus is, once Tab has moved it.
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -4
        radius: 8
        color: "transparent"
        border.color: "white"
        border.width: 2
        visible: button.visualFocus
    }
}
