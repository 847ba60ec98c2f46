#pragma once
// Search bot for the card play: it deals the unseen cards many times in
// ways consistent with what the auction and the play revealed, plays each
// legal card in every such deal to the end with the rule-based policy for
// all four seats, and keeps the card with the best average manche score.
// The auction is the rule-based bot's. The work per card is a fixed number
// of deals, so decisions depend only on the seed, never on the clock.
#include "coinche/rule_bot.h"

namespace coinche {

class SearchBot final : public Bot {
public:
    static constexpr int kDefaultWorlds = 200;

    explicit SearchBot(uint64_t seed, int worlds = kDefaultWorlds) : seed_(seed), worlds_(worlds) {}

    Bid chooseBid(const SeatView& view) override { return rules_.chooseBid(view); }
    bool wantsToCoinche(const SeatView& view) override { return rules_.wantsToCoinche(view); }
    Card chooseCard(const SeatView& view) override;

private:
    uint64_t seed_;
    int worlds_;
    RuleBot rules_;
};

// Plays `state` to the end with the rule-based policy for every seat and
// returns the manche score of `team` minus the other team's.
int ruleRollout(PlayState state, Mode mode, const Contract& contract, int beloteTeam, int team);

class WorldSampler;
// Adds to total[card], for each card of `legal`, its rule rollout's score for
// the seat's team in each of the next `worldCount` worlds of `worlds`.
void addRolloutScores(WorldSampler& worlds, int worldCount, CardSet legal, const SeatView& view,
                      long total[kCardCount]);

} // namespace coinche
