// One seat's cards at the review, face up and overlapping: in a row for
// the top and bottom seats, in a column for the side ones; the seat's name
// beside them, gold when it is the seat under review.
import QtQuick

Item {
    id: hand

    property var cards: []
    property string name: ""
    property bool vertical: false
    property bool reviewed: false
    property bool dealer: false
    property real cardHeight: 100
    readonly property real cardWidth: cardHeight * 0.66
    // Share of a card left showing under the next one.
    readonly property real step: vertical ? cardHeight * 0.3 : cardWidth * 0.55

    implicitWidth: vertical ? Math.max(cardWidth, nameLabel.implicitWidth)
                            : Math.max(nameLabel.implicitWidth, cardWidth + 7 * step)
    implicitHeight: vertical ? nameLabel.implicitHeight + 4 + cardHeight + 7 * step
                             : nameLabel.implicitHeight + 4 + cardHeight

    Text {
        id: nameLabel
        objectName: "handName"
        anchors.horizontalCenter: parent.horizontalCenter
        text: hand.name + (hand.dealer ? " " + qsTr("(donneur)") : "")
        textFormat: Text.PlainText
        font.pixelSize: Math.max(1, hand.cardHeight * 0.2)
        font.bold: true
        color: hand.reviewed ? Theme.gold : "white"
        style: Text.Outline
        styleColor: "black"
    }

    Item {
        id: fan
        anchors.top: nameLabel.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        width: hand.vertical ? hand.cardWidth : hand.cardWidth + Math.max(0, hand.cards.length - 1) * hand.step
        height: hand.vertical ? hand.cardHeight + Math.max(0, hand.cards.length - 1) * hand.step : hand.cardHeight

        Repeater {
            objectName: "handCards"
            model: hand.cards

            Card {
                required property var modelData
                required property int index
                x: hand.vertical ? 0 : index * hand.step
                y: hand.vertical ? index * hand.step : 0
                width: hand.cardWidth
                height: hand.cardHeight
                value: modelData.value
                suit: modelData.suit
                enabled: false
            }
        }
    }
}
