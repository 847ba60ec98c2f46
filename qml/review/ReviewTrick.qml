// The trick on the table at the review: each card pushed towards the seat
// that played it, the winner's card raised once the trick is complete.
import QtQuick

Item {
    id: area

    // [{seat, value, suit}]
    property var cards: []
    property int winner: -1
    property real cardHeight: 100
    // seat -> side (0 bottom, 1 left, 2 top, 3 right)
    property var sideOf: function(seat) { return seat }
    readonly property real cardWidth: cardHeight * 0.66

    Repeater {
        model: area.cards

        Card {
            required property var modelData
            required property int index
            readonly property int side: area.sideOf(modelData.seat)
            readonly property bool won: modelData.seat === area.winner
            objectName: "trickCard"
            width: area.cardWidth
            height: area.cardHeight
            x: area.width / 2 - width / 2 + (side === 1 ? -0.8 : side === 3 ? 0.8 : 0) * width
            y: area.height / 2 - height / 2 + (side === 0 ? 0.45 : side === 2 ? -0.45 : 0) * height
            z: won ? 10 : index
            value: modelData.value
            suit: modelData.suit
            selected: won
            enabled: false
        }
    }
}
