#pragma once
// Deals of the cards a seat cannot see, for the bots that search sampled
// worlds: consistent with what the play revealed and, as far as a few
// retries allow, with the bidding. One sampler serves one decision; its
// sequence depends only on the seed and the view.
#include "coinche/seat_view.h"

namespace coinche {

class WorldSampler {
public:
    WorldSampler(const SeatView& view, uint64_t seed);

    // Fills all four hands (the viewer's own included).
    void next(CardSet hands[kSeatCount]);

    // Team holding roi and dame of trump in this world (played cards
    // counted for the seat that played them), -1 for none.
    int beloteTeam(const CardSet hands[kSeatCount]) const;

    // The view's play state with the world's hands.
    PlayState stateOf(const CardSet hands[kSeatCount]) const;

private:
    const SeatView& view_;
    Rng rng_;
    int distrust_ = 0;
    int attempts_;
};

// The legal card with the highest total over the sampled worlds (the lowest
// card on a tie), for the bots that score each card world by world.
Card bestTotalCard(CardSet legal, const long total[kCardCount]);

} // namespace coinche
