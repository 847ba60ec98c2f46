// The gold "D" disc on the dealer's seat.
import QtQuick

Rectangle {
    id: disc

    property bool isDealer: false

    radius: width / 2
    height: width
    color: Theme.gold
    border.width: 2
    border.color: "#8B7500"
    opacity: isDealer ? 1 : 0

    Text {
        anchors.centerIn: parent
        text: "D"
        font.family: systemFontFamily
        font.bold: true
        font.pixelSize: Math.max(1, disc.width * 0.6)
        color: "#8B7500"
    }
}
