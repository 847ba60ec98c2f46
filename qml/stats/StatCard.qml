// One figure of the statistics screen: its label over its value, in the
// colour of its section.
import QtQuick

Rectangle {
    id: card

    property string label: ""
    property string value: ""
    property color accent: Theme.gold
    property real ratio: 1.0
    property real valueSize: 42

    radius: Theme.cornerWide(ratio)
    color: Theme.panel
    border.color: accent
    border.width: 2 * ratio
    opacity: 0.5

    Column {
        anchors.centerIn: parent
        width: parent.width - 16 * card.ratio
        spacing: 6 * card.ratio

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: card.label
            font.pixelSize: Math.max(1, Math.min(Theme.label(card.ratio), 22))
            font.bold: true
            color: card.accent
            style: Text.Outline
            styleColor: "black"
        }

        Text {
            objectName: "statValue"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.value
            font.pixelSize: Math.max(1, card.valueSize)
            font.bold: true
            color: card.accent
            style: Text.Outline
            styleColor: "black"
        }
    }
}
