#pragma once
// Bidding by simulation: the unseen cards are dealt many times consistently
// with the auction (a seat that named a suit holds its valet or three of its
// cards), each deal is played out for every trump worth considering (rule
// play for the first tricks, exact double-dummy play for the last ones), and
// each bid is valued by the mean manche score it would bring. The seat bids,
// coinches or passes on that comparison. Tout atout and sans atout are
// candidates like the suits. The work is fixed by the number of deals.
#include "coinche/double_dummy.h"
#include "coinche/rule_bot.h"

namespace coinche {

class SimulatedBidder {
public:
    static constexpr int kDefaultDeals = 24;
    static constexpr int kMaxDeals = 64;
    static constexpr int kExactTricks = 4;

    explicit SimulatedBidder(uint64_t seed, int deals = kDefaultDeals)
        : seed_(seed), deals_(deals < 1 ? 1 : deals > kMaxDeals ? kMaxDeals : deals) {}

    Bid chooseBid(const SeatView& view);
    bool wantsToCoinche(const SeatView& view);

private:
    void sampleDeals(const SeatView& view, CardSet deals[][kSeatCount], int count);
    DoubleDummyOutcome playOut(const CardSet hands[kSeatCount], Trump trump, int leader, int takerTeam);
    double meanScore(const SeatView& view, const CardSet deals[][kSeatCount], int count, const Contract& contract,
                     const DoubleDummyOutcome outcomes[]);
    Bid coincheBid(const SeatView& view);
    Bid beloteBid(const SeatView& view);

    uint64_t seed_;
    int deals_;
    RuleBot rules_;
};

} // namespace coinche
