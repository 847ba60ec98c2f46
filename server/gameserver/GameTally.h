#pragma once
// What each seat did over one game, counted manche by manche for the
// players' statistics: coinches and surcoinches made and suffered, capots,
// capot and générale contracts.
#include "GameRecord.h"

#include <coinche/bid.h>
#include <coinche/scoring.h>

#include <array>

class GameTally {
public:
    explicit GameTally(coinche::Mode mode) : mode_(mode) {}

    // One played manche: the contract it was played under and its result.
    void addManche(const coinche::Contract& contract, const coinche::MancheResult& result);

    const PlayerGameCounters& seat(int index) const { return seats_[index]; }

private:
    coinche::Mode mode_;
    std::array<PlayerGameCounters, 4> seats_{};
};
