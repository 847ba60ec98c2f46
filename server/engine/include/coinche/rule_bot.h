#pragma once
// Rule-based bot: bids from a count of its trumps, masters and belote,
// supports its partner, coinches strong defensive hands; plays masters,
// pulls trumps as taker, gives points to a partner who holds the trick and
// never trumps a partner who is master.
#include "coinche/bot.h"
#include "coinche/rule_play.h"

namespace coinche {

// Points a hand is worth with `trump`, counted the way a player sizes a bid.
int biddingStrength(CardSet hand, Trump trump);
// Points a hand is likely to take in defence against `trump`.
int defensiveStrength(CardSet hand, Trump trump);
// The belote rule bidder takes when its five first cards and the turned-up
// one reach this strength: in the turned-up suit in the first round, in
// another suit in the second.
constexpr int kBeloteFirstRoundTake = 70;
constexpr int kBeloteSecondRoundTake = 75;

class RuleBot final : public Bot {
public:
    Bid chooseBid(const SeatView& view) override;
    bool wantsToCoinche(const SeatView& view) override;
    Card chooseCard(const SeatView& view) override;
};

PlayContext contextOf(const SeatView& view);

} // namespace coinche
