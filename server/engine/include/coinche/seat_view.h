#pragma once
// What one seat may know: its own hand and everything public (bids, cards
// played and by whom, belote announced). Bots decide from this and nothing
// else, so they never peek at the other hands.
#include <optional>

#include "coinche/game.h"

namespace coinche {

struct SeatView {
    Mode mode = Mode::Coinche;
    Phase phase = Phase::Bidding;
    int seat = 0;
    CardSet hand = 0;
    int firstPlayer = 0;

    // Auction.
    const std::vector<BidRecord>* bids = nullptr;
    Contract contract;              // standing bid, then the contract
    bool surcoincheWindowOpen = false;
    std::optional<Card> turned;     // belote mode
    int beloteRound = 1;
    BidList legalBids;

    // Card play: the public part of the play state (only this seat's hand
    // is filled in `state.hands`).
    PlayState state;
    CardSet legalCards = 0;
    int8_t playedBy[kCardCount];    // seat that played each card, -1 if not played
    int handCount[kSeatCount] = {};
    // Deduced from the play: cards a seat cannot hold (a suit it did not
    // follow, trumps it could not have kept when it had to trump or
    // overtake) and cards it must hold (the other belote card, the belote
    // turned-up card).
    CardSet cannotHold[kSeatCount] = {};
    CardSet mustHold[kSeatCount] = {};

    CardSet unseen() const { return ~(hand | state.played); }
};

SeatView viewFor(const Game& game, int seat);

} // namespace coinche
