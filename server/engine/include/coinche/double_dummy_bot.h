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
// Once few tricks are left a world costs little, and more of them are
// solved (twice as many with five tricks left, four times with four or
// fewer), so that the choice rests less on the luck of the draw. The work
// per decision is fixed (worlds and horizon, never the clock), so the
// choice depends only on the seed.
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
    void setMoreWorldsWhenCheap(bool more) { moreWorldsWhenCheap_ = more; }

    // Worlds solved for a decision with `tricksDone` tricks played.
    int worldsFor(int tricksDone) const;

private:
    uint64_t seed_;
    int worlds_;
    int exactTricks_;
    bool readAuction_;
    bool keepHighCards_ = true;
    bool readBeloteAuction_ = true;
    bool moreWorldsWhenCheap_ = true;
    RuleBot rules_;
    std::unique_ptr<SimulatedBidder> bidder_;
};

// Manche score of `team` minus the other team's for a double-dummy outcome
// (the tricks per seat are not known: a capot is credited to the taker
// himself, which is what a générale needs).
int scoreOfOutcome(const DoubleDummyOutcome& outcome, Mode mode, const Contract& contract, int beloteTeam,
                   int team);

} // namespace coinche
