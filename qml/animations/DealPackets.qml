// The deal, packet by packet: at the start of each deal stage four packets of
// card backs fly from the dealer to the four seats, the player after the
// dealer first, each landing when the game adds that seat's cards. It covers
// the whole view.
import QtQuick
import Coinche.Game

Item {
    id: deal
    objectName: "dealPackets"

    // The game's deal stage: 0 none, then 1, 2, 3.
    property int phase: 0
    property int dealerPosition: 0
    property int intervalMs: TableClocks.dealCardIntervalMs
    property int flightMs: TableClocks.dealFlightDurationMs
    // Seat to screen side, from the table.
    property var sideOf: seat => 0

    // Upright windows size the packets on the width.
    readonly property real packetHeight: Math.min(0.2 * height, 0.22 * width)
    readonly property real packetWidth: 0.7 * packetHeight
    // Bumped for each new stage: the packets of the last one are replaced.
    property int stage: 0
    readonly property bool flying: {
        for (let i = 0; i < packets.count; ++i) {
            const packet = packets.itemAt(i) as DealPacket
            if (packet && packet.running)
                return true
        }
        return false
    }
    readonly property int lastLandingMs: 3 * intervalMs + flightMs

    readonly property bool canAnimate: visible && AppState.active
                                       && Window.visibility !== Window.Hidden
                                       && Window.visibility !== Window.Minimized

    function packet(i: int): DealPacket {
        return packets.itemAt(i) as DealPacket
    }

    // Top-left corner of a packet leaving (dealer) or reaching (receiver) a
    // side. (A switch, not an indexed array literal: the ahead-of-time
    // compiler of Qt 6.4 returns an empty point for the latter.)
    function startPoint(side: int): point {
        switch (side) {
        case 0: return Qt.point(width / 2, height + packetHeight)
        case 1: return Qt.point(-packetWidth, height / 2)
        case 2: return Qt.point(width / 2, -packetHeight)
        case 3: return Qt.point(width + packetWidth, height / 2)
        }
        return Qt.point(0, 0)
    }

    function targetPoint(side: int): point {
        switch (side) {
        case 0: return Qt.point(width / 2, 0.85 * height)
        case 1: return Qt.point(0.05 * width, height / 2)
        case 2: return Qt.point(width / 2, 0.05 * height)
        case 3: return Qt.point(0.92 * width, height / 2)
        }
        return Qt.point(0, 0)
    }

    onPhaseChanged: {
        packets.model = 0
        if (phase <= 0)
            return
        ++stage
        packets.model = 4
        if (!canAnimate)
            return
        for (let i = 0; i < 4; ++i)
            packet(i).launch()
    }

    // Nothing flies while it cannot be seen.
    onCanAnimateChanged: {
        if (!canAnimate) {
            for (let i = 0; i < packets.count; ++i)
                packet(i).halt()
        }
    }

    EffectClip {
        id: dealSound
        source: "qrc:/resources/sons/card-deal.wav"
    }

    Repeater {
        id: packets
        model: 0
        delegate: DealPacket {
            required property int index
            readonly property int seat: (deal.dealerPosition + 1 + index) % 4
            width: deal.packetWidth
            height: deal.packetHeight
            cardCount: deal.phase === 2 ? 2 : 3
            cardOverlap: 0.02 * deal.width
            delay: index * deal.intervalMs
            flightMs: deal.flightMs
            from: deal.startPoint(deal.sideOf(deal.dealerPosition))
            to: deal.targetPoint(deal.sideOf(seat))
            onTakingOff: dealSound.play()
        }
    }
}
