// A card of a hand on the table. A click on a card its seat may play plays
// it; a click on any other card of the seat whose turn it is only toggles the
// card's selected look. Whether the play is allowed is the model's decision.
import QtQuick

Item {
    id: handCard

    required property int index
    required property int value
    required property int suit
    required property bool faceUp
    required property bool isAtout
    required property bool isPlayable

    property int seat: -1
    property bool isLocal: false
    property real cardRotation: 0

    readonly property bool seatsTurn: gameModel !== null && gameModel.currentPlayer === seat
    readonly property bool playPhase: gameModel !== null && !gameModel.biddingPhase
    readonly property bool canPlay: seatsTurn && isPlayable
    readonly property alias card: card

    Card {
        id: card
        anchors.fill: parent
        rotation: handCard.cardRotation
        value: handCard.value
        suit: handCard.suit
        faceUp: handCard.faceUp
        isAtout: handCard.isAtout
        // The local hand is dimmed only while its own play is awaited: not
        // between the player's card and the server's next turn.
        isPlayable: handCard.isLocal ? !(gameModel !== null && gameModel.dimUnplayableCards && !handCard.isPlayable)
                                     : handCard.isPlayable
        enabled: handCard.isLocal ? handCard.seatsTurn && handCard.playPhase : handCard.seatsTurn
    }

    MouseArea {
        objectName: "playArea"
        anchors.fill: parent
        enabled: handCard.canPlay
        cursorShape: Qt.PointingHandCursor
        onClicked: gameModel.playCard(handCard.index)
    }
}
