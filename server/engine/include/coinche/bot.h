#pragma once
// A player the server can seat. Every answer is legal for the view it was
// given; the same view and seed always give the same answer.
#include "coinche/seat_view.h"

namespace coinche {

class Bot {
public:
    virtual ~Bot() = default;
    // The seat's bid when the auction waits for it (its turn, or the
    // surcoinche window); always one of view.legalBids.
    virtual Bid chooseBid(const SeatView& view) = 0;
    // Asked of each defender after an opposing bid: coinche it now?
    virtual bool wantsToCoinche(const SeatView& view) = 0;
    // The card to play; always one of view.legalCards.
    virtual Card chooseCard(const SeatView& view) = 0;
};

// Plays uniformly among its legal cards. In the auction it passes, except
// that with no bid standing it opens the lowest contract (80, or a belote
// take) in a random suit one time in four, so that its games get played.
class RandomBot final : public Bot {
public:
    explicit RandomBot(uint64_t seed) : rng_(seed) {}
    Bid chooseBid(const SeatView& view) override;
    bool wantsToCoinche(const SeatView&) override { return false; }
    Card chooseCard(const SeatView& view) override;

private:
    Rng rng_;
};

} // namespace coinche
