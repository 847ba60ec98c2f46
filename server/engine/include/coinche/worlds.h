#pragma once
// Deals of the cards a seat cannot see, for the bots that search sampled
// worlds: consistent with what the play revealed and, as far as a few
// retries allow, with the bidding. One sampler serves one decision; its
// sequence depends only on the seed and the view.
//
// With `readAuction` the auction is read the way the rule bidder bids. In
// coinche a suit named at 80 shows about 80 of strength in it and a pass
// shows no hand worth the next contract. In belote a seat bid on its first
// five cards and the turned-up card: taking shows that strength in the suit
// taken, a pass in the first round shows less in the turned-up suit, a pass
// in the second less in every other suit; which five of a seat's cards it
// held then is drawn with each world, as the deal would have drawn them. Of
// a few deals drawn, the one that breaks the fewest of these readings is
// kept, so a seat that bids otherwise only costs some precision, never a
// world.
#include "coinche/seat_view.h"

namespace coinche {

class WorldSampler {
public:
    // `readBelote` false leaves a belote auction unread (the earlier worlds).
    WorldSampler(const SeatView& view, uint64_t seed, bool readAuction = false, bool readBelote = true);

    // Fills all four hands (the viewer's own included).
    void next(CardSet hands[kSeatCount]);

    // Team holding roi and dame of trump in this world (played cards
    // counted for the seat that played them), -1 for none.
    int beloteTeam(const CardSet hands[kSeatCount]) const;

    // The view's play state with the world's hands.
    PlayState stateOf(const CardSet hands[kSeatCount]) const;

    // What one auction action says of the hand a seat bid with.
    struct Reading {
        int8_t seat;
        uint8_t trumps;   // bit per Trump: the suit named, or every trump a pass denies
        bool atLeast;     // a bid: strength at least `points` in its trump; a pass: below in each
        int16_t points;
    };
    static constexpr int kMaxReadings = 24;

private:
    void readCoincheAuction();
    void readBeloteAuction();
    // The cards a seat bid with in this world, from those it was dealt: its
    // whole hand in coinche; in belote five of its cards (drawn; never the
    // turned-up card it took) and the turned-up card.
    CardSet biddingHand(CardSet dealt);
    int brokenReadings(const CardSet hands[kSeatCount]);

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
