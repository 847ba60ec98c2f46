#pragma once
// Exact double-dummy solver: with all four hands on the table, the card
// points (dix de der included) each team ends the manche with when all four
// seats play perfectly, under the legality rules of the engine. A team that
// takes every trick counts 250 and the other 0; the belote's 20 is not card
// play and is left to the caller.
//
// Alpha-beta on card points from team 0's side, with:
// - a transposition table at trick boundaries, keyed on the exact four
//   hands, the leader, the trump and which teams have won a trick already
//   (the value stored is what the remaining tricks bring, so it does not
//   depend on the history);
// - equivalent cards searched once: cards of one hand adjacent in strength
//   among the cards still in play and worth the same points (a 7 and an 8,
//   say) lead to the same outcome, so only the lowest is tried. Adjacent
//   cards worth different points are not merged: which of them falls on
//   which trick changes the count;
// - move ordering: the table's best card first, then masters and point
//   feeding ahead of the rest;
// - bounds from the points still in play, and the value found by
//   null-window tests that halve the interval it lies in.
// Memory is reserved once by the constructor; solving never allocates.
#include <cstdint>
#include <vector>

#include "coinche/play_state.h"

namespace coinche {

struct DoubleDummyOutcome {
    int points[2] = {0, 0};  // final card points per team, 250 / 0 for a capot
    bool capot(int team) const { return points[team] == 250; }
};

class DoubleDummySolver {
public:
    // The table holds 2^tableBits entries of 24 bytes; 0 disables it.
    explicit DoubleDummySolver(int tableBits = 18);

    // Perfect play from `state` (any point of the card play; the points and
    // tricks won so far are taken from it).
    DoubleDummyOutcome solve(const PlayState& state);

    // The outcome after each legal card of the seat to play, each solved
    // exactly (outcomes[card] for every card of the returned set).
    CardSet solveEachCard(const PlayState& state, DoubleDummyOutcome outcomes[kCardCount]);

    // Table entries stay valid across positions and deals (the key is the
    // exact position); clearing only matters for measurements.
    void clearTable();
    uint64_t nodes() const { return nodes_; }

private:
    struct Position;
    // Bounds on what the remaining tricks bring team 0, for one position
    // at a trick boundary.
    struct Entry {
        CardSet hands[kSeatCount];
        int16_t lower;
        int16_t upper;
        uint8_t meta;  // leader, teams that won a trick, trump; 0 when empty
        Card best;
    };

    int searchValue(const Position& p, int lower, int upper);
    int search(const Position& p, int alpha, int beta);
    int lastTrick(const Position& p) const;
    int generateMoves(const Position& p, Card moves[kTrickCount], Card tableMove) const;
    int orderScore(const Position& p, Card card, CardSet alive) const;
    DoubleDummyOutcome outcomeOf(const PlayState& state, int future) const;
    Position positionOf(const PlayState& state);
    void useTrump(Trump trump);

    Entry* probe(const Position& p);
    void store(const Position& p, int lower, int upper, Card best);

    std::vector<Entry> table_;
    uint64_t mask_ = 0;
    uint64_t nodes_ = 0;
    const ModeTables* tables_ = nullptr;
    Trump trump_ = SansAtout;
    Card weakestFirst_[kSuitCount][kRankCount] = {};  // cards of each suit, weakest first
};

// The calling thread's own solver, for the bots: they keep none of their
// own, so a bot costs no table memory and one table serves every bot that
// decides on this thread (its entries are exact positions, valid for all).
DoubleDummySolver& threadSolver();

} // namespace coinche
