#pragma once
// Deals of the cards a seat cannot see, for the bots that search sampled
// worlds: consistent with what the play revealed and, as far as a few
// retries allow, with the bidding. One sampler serves one decision; its
// sequence depends only on the seed and the view.
//
// With `readAuction` a coinche auction is read the way the rule bidder bids
// (a suit named at 80 shows about 80 of strength in it, a pass shows no
// hand worth the next contract): of a few deals drawn, the one that breaks
// the fewest of these readings is kept, so a seat that bids otherwise only
// costs some precision, never a world.
#include "coinche/seat_view.h"

namespace coinche {

class WorldSampler {
public:
    WorldSampler(const SeatView& view, uint64_t seed, bool readAuction = false);

    // Fills all four hands (the viewer's own included).
    void next(CardSet hands[kSeatCount]);

    // Team holding roi and dame of trump in this world (played cards
    // counted for the seat that played them), -1 for none.
    int beloteTeam(const CardSet hands[kSeatCount]) const;

    // The view's play state with the world's hands.
    PlayState stateOf(const CardSet hands[kSeatCount]) const;

    // What one auction action says of a seat's dealt hand.
    struct Reading {
        int8_t seat;
        int8_t trump;     // the suit named, -1 for a pass (all trumps)
        int16_t points;   // strength at least this (a bid) or below it (a pass)
    };
    static constexpr int kMaxReadings = 24;

private:
    int brokenReadings(const CardSet hands[kSeatCount]) const;

    const SeatView& view_;
    Reading readings_[kMaxReadings];
    int readingCount_ = 0;
    Rng rng_;
    int distrust_ = 0;
    int attempts_;
};

// The legal card with the highest total over the sampled worlds (the lowest
// card on a tie), for the bots that score each card world by world.
Card bestTotalCard(CardSet legal, const long total[kCardCount]);

} // namespace coinche
