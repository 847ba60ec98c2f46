// The four seats around the felt: the local player's hand and seat at the
// bottom, the partner at the top, the opponents at the sides with their
// cards turned toward the screen's edge. Each seat block shows what the
// table state says of the seat on its side.
import QtQuick
import Coinche.Game

Item {
    id: seats

    required property TableState state
    // Upright, the seats are sized on the width so that names stay readable.
    readonly property bool narrow: width < height
    readonly property real avatarSide: narrow ? 0.1 * width : 0.075 * width
    property var hands: [null, null, null, null]
    property var bannerDefs: ({})
    // Room the south hand leaves on each side for the emoji button.
    property real handSideRoom: 0
    // Nobody is to play while the saucer sums the manche up.
    property bool saucerShowing: false
    // The next bidder's rings wait for the last bid's comet to land.
    property bool waveWaits: false
    property int waveDelayMs: 0

    readonly property bool hasModel: gameModel !== null
    readonly property bool biddingPhase: hasModel && gameModel.biddingPhase

    readonly property alias southGroup: southGroup
    readonly property alias northGroup: northGroup
    readonly property alias westGroup: westGroup
    readonly property alias eastGroup: eastGroup
    readonly property list<Item> avatarBoxes: [southSeat.avatarBox, westSeat.avatarBox,
                                               northSeat.avatarBox, eastSeat.avatarBox]
    readonly property list<Item> bidPlates: [southPlate, westPlate, northPlate, eastPlate]

    signal avatarClicked(int seat)
    signal waveDelayConsumed()

    function seatOf(side: int): int {
        return hasModel && side >= 0 && side < 4 ? state.seatOfSide[side] : 0
    }

    function blockOf(seat: int): var {
        return state.seats[seat] ?? ({})
    }

    // South: the local player's hand and seat.
    Item {
        id: southGroup
        x: 0
        y: 0.78 * seats.height
        width: seats.width
        height: 0.30 * seats.height

        SouthHand {
            id: southHand
            objectName: "southHand"
            anchors.centerIn: parent
            seat: seats.hasModel ? gameModel.myPosition : 0
            model: seats.hands[seats.seatOf(0)]
            preferredCardHeight: 0.35 * seats.height
            overlap: 0.118 * seats.height
            // On a window taller than wide the hand keeps clear of the emoji
            // button's column, so that every card can be clicked.
            maxWidth: seats.narrow ? seats.width - 2 * seats.handSideRoom : seats.width
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 0.055 * seats.width
            anchors.bottom: parent.bottom
            // Upright, the seat stands above the hand, clear of the emoji
            // button below it.
            anchors.bottomMargin: seats.narrow ? southGroup.height - southHand.y + 0.01 * seats.height
                                               : 0.078 * seats.height
            spacing: 0.01 * seats.width

            DealerDisc {
                anchors.verticalCenter: parent.verticalCenter
                width: 0.03 * seats.width
                isDealer: seats.hasModel && gameModel.dealerPosition === seats.seatOf(0)
            }

            Column {
                spacing: 0.005 * seats.height

                SeatPlate {
                    id: southPlate
                    side: 0
                }
                SeatBlock {
                    id: southSeat
                    side: 0
                }
            }
        }
    }

    // North: the partner.
    Item {
        id: northGroup
        width: 0.5 * seats.width
        height: 0.23 * seats.height
        x: (seats.width - width) / 2
        y: 0.005 * seats.height

        OpponentHand {
            objectName: "northHand"
            anchors.horizontalCenter: parent.horizontalCenter
            y: northBlock.y - 0.005 * seats.height - height
            seat: seats.seatOf(2)
            handModel: seats.hands[seat]
            // Upright, eight backs fit between the leave button and the
            // score panel.
            cardHeight: seats.narrow ? 0.115 * seats.width : 0.125 * seats.height
            cardSpacing: seats.narrow ? -0.2 * cardHeight : -0.02 * seats.height
        }

        Row {
            id: northBlock
            x: 0.1 * seats.width
            anchors.bottom: parent.bottom
            spacing: 0.01 * seats.width

            SeatBlock {
                id: northSeat
                side: 2
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0.005 * seats.height

                DealerDisc {
                    width: 0.03 * seats.width
                    isDealer: seats.hasModel && gameModel.dealerPosition === seats.seatOf(2)
                }
                SeatPlate {
                    id: northPlate
                    side: 2
                }
            }
        }
    }

    // West and east: the opponents, their cards turned on their side toward
    // the screen's edge.
    component SideGroup: Item {
        id: group
        property int side: 1
        readonly property int seat: seats.seatOf(side)
        readonly property bool isDealer: seats.hasModel && gameModel.dealerPosition === seat
        default property alias blockContent: block.data
        readonly property alias block: block

        width: 0.0775 * seats.width
        height: block.height
        anchors.verticalCenter: seats.verticalCenter

        OpponentHand {
            objectName: group.side === 1 ? "westHand" : "eastHand"
            vertical: true
            seat: group.seat
            handModel: seats.hands[group.seat]
            cardRotation: group.side === 1 ? 90 : -90
            cardHeight: 0.125 * seats.height
            cardSpacing: -0.07 * seats.height
            anchors.verticalCenter: parent.verticalCenter
            // The turned cards' outer edge is 0.03 H from the seat block.
            x: group.side === 1
               ? block.x - 0.03 * seats.height - (cardWidth + cardHeight) / 2
               : block.x + block.width + 0.03 * seats.height - (cardWidth - cardHeight) / 2 - cardWidth
        }

        Column {
            id: block
            anchors.horizontalCenter: parent.horizontalCenter
            width: seats.avatarSide * 1.07
            spacing: 0.005 * seats.height
        }
    }

    SideGroup {
        id: westGroup
        side: 1
        x: (seats.narrow ? 0.06 : 0.04) * seats.width

        SeatPlate {
            id: westPlate
            side: 1
        }
        SeatBlock {
            id: westSeat
            side: 1
            anchors.horizontalCenter: parent.horizontalCenter
        }
        DealerDisc {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.03 * seats.width
            isDealer: westGroup.isDealer
            visible: isDealer
        }
    }

    SideGroup {
        id: eastGroup
        side: 3
        x: seats.width - (seats.narrow ? 0.06 : 0.04) * seats.width - width

        SeatPlate {
            id: eastPlate
            side: 3
        }
        SeatBlock {
            id: eastSeat
            side: 3
            anchors.horizontalCenter: parent.horizontalCenter
        }
        DealerDisc {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.03 * seats.width
            isDealer: eastGroup.isDealer
            visible: isDealer
        }
    }

    // The seat blocks' parts, bound to the seat shown on their side.
    component SeatBlock: SeatAvatar {
        property int side: 0
        readonly property int seat: seats.seatOf(side)
        readonly property var block: seats.blockOf(seat)
        objectName: "seatAvatar" + side
        boxSize: seats.avatarSide
        nameGap: 0.005 * seats.height
        // Upright, the west and east names stay on the screen's edge side.
        nameSize: !seats.narrow ? 0.027 * seats.height : side % 2 === 1 ? 0.034 * seats.width : 0.04 * seats.width
        nameMaxWidth: !seats.narrow ? seats.avatarSide + 0.015 * seats.width
                                    : side % 2 === 1 ? 0.2 * seats.width : 0.26 * seats.width
        avatarSource: block.avatar ?? ""
        playerName: block.name ?? ""
        isCurrent: seats.hasModel && gameModel.currentPlayer === seat && !seats.saucerShowing
        showGauge: isCurrent && !seats.biddingPhase
        timeRemaining: seats.hasModel ? gameModel.playTimeRemaining : 0
        maxTime: seats.hasModel ? gameModel.maxPlayTime : TableClocks.cardSeconds
        bannerDef: block.banner ? (seats.bannerDefs[block.banner] ?? null) : null
        onAvatarClicked: seats.avatarClicked(seat)
        waveActive: seats.hasModel && gameModel.biddingPhase && gameModel.biddingPlayer === seat
        waveDelay: seats.waveWaits ? seats.waveDelayMs : 0
        onWaveDelayConsumed: seats.waveDelayConsumed()
    }

    component SeatPlate: BidPlate {
        property int side: 0
        readonly property int seat: seats.seatOf(side)
        readonly property var block: seats.blockOf(seat)
        objectName: "bidPlate" + side
        width: seats.avatarSide * 1.07
        height: 0.05 * seats.height
        pictureSize: 0.038 * seats.height
        bidText: block.bidText ?? ""
        suitSymbol: block.bidSymbol ?? ""
        isCoincher: seats.hasModel && gameModel.isCoinched && gameModel.coinchedByPlayerIndex === seat
        isLastBidder: seats.hasModel && gameModel.lastBidderIndex === seat
        biddingPhase: seats.biddingPhase
    }
}
