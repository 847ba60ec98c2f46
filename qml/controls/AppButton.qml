// The standard button: a plain button that clicks when pressed.
import QtQuick
import QtQuick.Controls

Button {
    id: button

    // The style's insets would draw the background smaller than the button
    // (12 pixels shorter in the Material style): every screen sizes its
    // buttons to what it draws.
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0

    ShortSound {
        id: pressSound
        soundSource: "qrc:/resources/sons/menu-click.wav"
    }

    onPressed: {
        if (AudioSettings.effectsEnabled && AppState.active)
            pressSound.play()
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
