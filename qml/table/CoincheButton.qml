// "COINCHE !": offered to a defender whenever the other team's bid stands,
// whoever's turn it is. A plain push button, without the click sound.
import QtQuick
import QtQuick.Controls

Button {
    id: button

    property real textSize: 46

    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    padding: 0
    text: qsTr("COINCHE !")

    background: Rectangle {
        radius: 8
        color: !button.enabled ? Theme.disabledFill
             : button.down ? "#cc6600" : button.hovered ? "#ff9933" : "#ff8800"
        border.width: 3
        border.color: button.enabled ? Theme.gold : "#555555"

        SequentialAnimation on opacity {
            running: button.enabled && button.visible && AppState.active
            loops: Animation.Infinite
            NumberAnimation { to: 0.7; duration: 800; easing.type: Easing.InOutQuad }
            NumberAnimation { to: 1.0; duration: 800; easing.type: Easing.InOutQuad }
        }
    }

    contentItem: Text {
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.bold: true
        font.pixelSize: Math.max(1, button.textSize)
        color: button.enabled ? "#CDF7F7" : "#666666"
    }
}
