#pragma once
// Card play by double-dummy analysis of sampled worlds: the unseen cards are
// dealt many times consistently with the auction and the play (as the
// search bot does), each legal card is solved exactly in every world, and
// the card with the best mean manche score wins. Early in the manche, when
// exact solving of every card in every world would cost too much, the rule
// policy plays the first tricks after the card and the solver takes over
// once `exactTricks` tricks are left. The work per decision is fixed (worlds
// and horizon, never the clock), so the choice depends only on the seed.
// The auction is the rule-based bot's, or bidding by simulation on request.
#include <memory>

#include "coinche/double_dummy.h"
#include "coinche/rule_bot.h"
#include "coinche/simulated_bidding.h"

namespace coinche {

class DoubleDummyBot final : public Bot {
public:
    static constexpr int kDefaultWorlds = 48;
    static constexpr int kDefaultExactTricks = 5;

    explicit DoubleDummyBot(uint64_t seed, int worlds = kDefaultWorlds, int exactTricks = kDefaultExactTricks,
                            bool simulatedBidding = false)
        : seed_(seed), worlds_(worlds), exactTricks_(exactTricks),
          bidder_(simulatedBidding ? std::make_unique<SimulatedBidder>(mixSeed(seed, 0xB1D)) : nullptr) {}

    Bid chooseBid(const SeatView& view) override {
        return bidder_ ? bidder_->chooseBid(view) : rules_.chooseBid(view);
    }
    bool wantsToCoinche(const SeatView& view) override {
        return bidder_ ? bidder_->wantsToCoinche(view) : rules_.wantsToCoinche(view);
    }
    Card chooseCard(const SeatView& view) override;

private:
    uint64_t seed_;
    int worlds_;
    int exactTricks_;
    RuleBot rules_;
    std::unique_ptr<SimulatedBidder> bidder_;
};

// Manche score of `team` minus the other team's for a double-dummy outcome
// (the tricks per seat are not known: a capot is credited to the taker
// himself, which is what a générale needs).
int scoreOfOutcome(const DoubleDummyOutcome& outcome, Mode mode, const Contract& contract, int beloteTeam,
                   int team);

} // namespace coinche
