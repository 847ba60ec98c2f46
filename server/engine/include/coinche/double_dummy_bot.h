#pragma once
// Card play by double-dummy analysis of sampled worlds: the unseen cards are
// dealt many times consistently with the auction and the play (as the
// search bot does), each legal card is solved exactly in every world, and
// the card with the best mean manche score wins (among equal scores, the
// card worth least, so that high cards are not thrown on a guess). The
// worlds read the auction, coinche or belote, as the rule bidder bids (see
// WorldSampler), so partner's and opponents' bids and passes shape the
// hands. Early in the manche, when exact solving of every card in every
// world would cost too much, the rule policy plays the first tricks after
// the card and the solver takes over once `exactTricks` tricks are left.
// The first two tricks, though, are scored as the search bot scores them,
// by rule-policy play to the end in more worlds (see kDefaultPlan): a whole
// trick of rule play before the solver lost more (measured against play
// with every hand open) than rule play all the way; and once few tricks are
// left, where a world costs little, more worlds are solved.
// The work per decision is fixed (worlds and horizon, never the clock), so
// the choice depends only on the seed.
// The auction is the rule-based bot's, or bidding by simulation on request.
#include <memory>

#include "coinche/double_dummy.h"
#include "coinche/rule_bot.h"
#include "coinche/simulated_bidding.h"

namespace coinche {

// How the card play spends its work in one mode.
struct DoubleDummyPlan {
    // Before this many tricks are done, each card is scored by rule-policy
    // play to the end of the manche in kRolloutWorlds worlds.
    int rolloutTricks = 0;
    // Twice the worlds with five tricks left, four times with four or fewer.
    bool moreWorldsWhenCheap = false;
};

class DoubleDummyBot final : public Bot {
public:
    static constexpr DoubleDummyPlan kDefaultPlan{2, true};
    // The solver's worlds from the first trick, as many late as early.
    static constexpr DoubleDummyPlan kEarlierPlan{0, false};
    static constexpr int kRolloutWorlds = 200;
    static constexpr int kDefaultWorlds = 48;
    static constexpr int kDefaultExactTricks = 5;

    explicit DoubleDummyBot(uint64_t seed, int worlds = kDefaultWorlds, int exactTricks = kDefaultExactTricks,
                            bool simulatedBidding = false, bool readAuction = true)
        : seed_(seed), worlds_(worlds), exactTricks_(exactTricks), readAuction_(readAuction),
          bidder_(simulatedBidding ? std::make_unique<SimulatedBidder>(mixSeed(seed, 0xB1D)) : nullptr) {}

    Bid chooseBid(const SeatView& view) override {
        return bidder_ ? bidder_->chooseBid(view) : rules_.chooseBid(view);
    }
    bool wantsToCoinche(const SeatView& view) override {
        return bidder_ ? bidder_->wantsToCoinche(view) : rules_.wantsToCoinche(view);
    }
    Card chooseCard(const SeatView& view) override;

    // The card play of earlier versions, for measuring what each change brings.
    void setKeepHighCards(bool keep) { keepHighCards_ = keep; }
    void setReadBeloteAuction(bool read) { readBeloteAuction_ = read; }
    void setPlan(Mode mode, const DoubleDummyPlan& plan) { plans_[int(mode)] = plan; }

    // Worlds solved for a decision with `tricksDone` tricks played.
    int worldsFor(Mode mode, int tricksDone) const;

private:
    uint64_t seed_;
    int worlds_;
    int exactTricks_;
    bool readAuction_;
    bool keepHighCards_ = true;
    bool readBeloteAuction_ = true;
    DoubleDummyPlan plans_[2] = {kDefaultPlan, kDefaultPlan};
    RuleBot rules_;
    std::unique_ptr<SimulatedBidder> bidder_;
};

// Manche score of `team` minus the other team's for a double-dummy outcome
// (the tricks per seat are not known: a capot is credited to the taker
// himself, which is what a générale needs).
int scoreOfOutcome(const DoubleDummyOutcome& outcome, Mode mode, const Contract& contract, int beloteTeam,
                   int team);

} // namespace coinche
