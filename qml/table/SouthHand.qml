// The local player's hand: a fanned row of overlapping cards, face up, whose
// cards slide to their new places when the model sorts them.
import QtQuick

ListView {
    id: hand

    property int seat: 0
    property real preferredCardHeight: 378
    property real overlap: 127
    // The width a full hand of eight must fit in: a narrow (portrait)
    // window gets smaller cards rather than a hand cut by its edges.
    property real maxWidth: 1920
    // The artwork's width / height, known once a card has drawn.
    property real cardRatio: 0.65

    readonly property real cardHeight: Math.min(preferredCardHeight,
                                                (maxWidth + 7 * overlap) / (8 * cardRatio))
    readonly property real cardWidth: cardHeight * cardRatio

    function adoptCardRatio(ratio: real) {
        cardRatio = ratio
    }

    orientation: ListView.Horizontal
    interactive: false
    spacing: -overlap
    width: count > 0 ? cardWidth + (count - 1) * (cardWidth - overlap) : 0
    height: cardHeight

    move: Transition {
        NumberAnimation { properties: "x"; duration: Theme.durationLong; easing.type: Easing.InOutQuad }
    }
    moveDisplaced: Transition {
        NumberAnimation { properties: "x"; duration: Theme.durationLong; easing.type: Easing.InOutQuad }
    }

    delegate: HandCard {
        id: handCard
        seat: hand.seat
        isLocal: true
        width: hand.cardWidth
        height: hand.cardHeight
        z: index
        Connections {
            target: handCard.card
            // Taken after the resize that measured it: set at once, it would
            // re-enter the card height's binding while that is being applied.
            function onCardRatioChanged() {
                Qt.callLater(hand.adoptCardRatio, handCard.card.cardRatio)
            }
        }
    }
}
