#pragma once
// The card-play phase of one manche in a few words of memory: the four
// hands, the trick in progress and the running counts. Copying it is cheap,
// which is what random playouts and the search bot rely on.
#include "coinche/card.h"
#include "coinche/contract_mode.h"
#include "coinche/rng.h"
#include "coinche/tables.h"
#include "coinche/trick.h"

namespace coinche {

constexpr int kDixDeDer = 10;

struct PlayState {
    CardSet hands[kSeatCount] = {};
    CardSet played = 0;
    Trick trick;
    const ModeTables* tables = &tablesFor(SansAtout);
    Trump trump = SansAtout;
    uint8_t toPlay = 0;
    uint8_t tricksDone = 0;
    uint16_t points[2] = {0, 0};       // card points per team, dix de der included
    uint8_t tricksWon[kSeatCount] = {}; // per seat, for capot and générale
    uint8_t lastTrickWinner = 0;

    void start(Trump contractTrump, int leader) {
        trump = contractTrump;
        tables = &tablesFor(contractTrump);
        toPlay = uint8_t(leader);
        trick.start(leader);
        tricksDone = 0;
        played = 0;
        points[0] = points[1] = 0;
        for (auto& won : tricksWon) won = 0;
    }

    bool finished() const { return tricksDone == kTrickCount; }

    CardSet legal() const { return legalCards(hands[toPlay], trick, toPlay, *tables); }

    // Plays a card the caller knows to be legal. Returns true when it closed
    // a trick (the winner then leads and is in lastTrickWinner).
    bool play(Card card) {
        hands[toPlay] &= ~bitOf(card);
        played |= bitOf(card);
        trick.add(card, toPlay, *tables);
        if (trick.size < kSeatCount) {
            toPlay = uint8_t(nextSeat(toPlay));
            return false;
        }
        const int winner = trick.winner;
        ++tricksDone;
        points[teamOf(winner)] = uint16_t(points[teamOf(winner)] + trick.points +
                                          (tricksDone == kTrickCount ? kDixDeDer : 0));
        ++tricksWon[winner];
        lastTrickWinner = uint8_t(winner);
        toPlay = uint8_t(winner);
        trick.start(winner);
        return true;
    }

    int tricksOfTeam(int team) const { return tricksWon[team] + tricksWon[team + 2]; }
};

// Plays the manche to its end with uniformly random legal cards.
inline void randomPlayout(PlayState& state, Rng& rng) {
    while (!state.finished()) {
        const CardSet legal = state.legal();
        state.play(nthCard(legal, rng.below(countOf(legal))));
    }
}

} // namespace coinche
