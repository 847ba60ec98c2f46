// The cards of the trick in progress, in the middle of the table. The list
// is rebuilt on every change; a counter of the cards already shown tells
// which one was just played, so that only that one flies in.
import QtQuick

Item {
    id: area

    property var cards: []
    property int winnerSide: -1
    property real cardRatio: 0.65
    // Seat to screen side, from the table.
    property var sideOf: seat => 0

    property int lastCardCount: 0
    // The west and east cards lie across: the trick spans about 1.9 card
    // heights, which must fit a narrow (upright) felt too.
    readonly property real cardHeight: Math.min(0.42 * height, 0.4 * width)
    readonly property int count: repeater.count

    signal cardEntering()
    signal trickLeaving()

    function cardAt(cardIndex: int): TrickCard {
        return repeater.itemAt(cardIndex) as TrickCard
    }

    // The last card of a list longer than any shown before is new; it is
    // claimed once, when its card is made.
    function claimNew(cardIndex: int): bool {
        const n = area.cards.length
        if (cardIndex === n - 1 && n > area.lastCardCount) {
            area.lastCardCount = n
            return true
        }
        return false
    }

    onCardsChanged: {
        if (cards.length === 0)
            lastCardCount = 0
    }

    onWinnerSideChanged: {
        if (winnerSide >= 0 && repeater.count > 0)
            trickLeaving()
    }

    Repeater {
        id: repeater
        model: area.cards

        TrickCard {
            id: trickCard
            objectName: "trickCard" + index
            areaWidth: area.width
            areaHeight: area.height
            height: area.cardHeight
            width: area.cardHeight * area.cardRatio
            side: area.sideOf(modelData.playerId ?? -1)
            winnerSide: area.winnerSide
            Component.onCompleted: trickCard.start(area.claimNew(index))
            onEntering: area.cardEntering()
            onCardRatioChanged: area.cardRatio = cardRatio
        }
    }
}
