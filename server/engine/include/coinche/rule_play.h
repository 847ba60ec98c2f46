#pragma once
// The rule-based card choice, on a compact context so that it serves both
// real decisions (built from a SeatView) and the search bot's rollouts
// (built from a sampled deal).
#include "coinche/play_state.h"

namespace coinche {

struct PlayContext {
    int seat;
    CardSet hand;
    CardSet legal;
    const Trick* trick;
    const ModeTables* tables;
    int takerTeam;
    CardSet opponentCards;  // cards the opponents may still hold
    CardSet othersCards;    // cards the three other seats may still hold
};

Card chooseRuleCard(const PlayContext& context);

// Context for the seat to play in a fully known state (rollouts).
inline PlayContext contextOf(const PlayState& state, int takerTeam) {
    const int seat = state.toPlay;
    PlayContext c;
    c.seat = seat;
    c.hand = state.hands[seat];
    c.legal = state.legal();
    c.trick = &state.trick;
    c.tables = state.tables;
    c.takerTeam = takerTeam;
    c.opponentCards = state.hands[nextSeat(seat)] | state.hands[(seat + 3) & 3];
    c.othersCards = c.opponentCards | state.hands[partnerOf(seat)];
    return c;
}

} // namespace coinche
