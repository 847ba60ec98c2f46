// Another seat's hand, face down unless the model shows it: a row of cards
// for the partner, a column of cards turned on their side for the players
// left and right.
import QtQuick

Item {
    id: hand

    property var handModel: null
    property int seat: 0
    property bool vertical: false
    // Rotation of each card: 0 north, 90 west, -90 east.
    property real cardRotation: 0
    property real cardHeight: 135
    property real cardRatio: 0.65
    property real cardSpacing: -22

    readonly property real cardWidth: cardHeight * cardRatio
    readonly property int count: repeater.count

    implicitWidth: vertical ? cardWidth : layout.implicitWidth
    implicitHeight: vertical ? layout.implicitHeight : cardHeight

    Component {
        id: cardDelegate
        HandCard {
            seat: hand.seat
            cardRotation: hand.cardRotation
            width: hand.cardWidth
            height: hand.cardHeight
        }
    }

    Grid {
        id: layout
        anchors.centerIn: parent
        flow: hand.vertical ? Grid.TopToBottom : Grid.LeftToRight
        columns: hand.vertical ? 1 : Math.max(1, repeater.count)
        rowSpacing: hand.cardSpacing
        columnSpacing: hand.cardSpacing

        Repeater {
            id: repeater
            model: hand.handModel
            delegate: cardDelegate
        }
    }
}
