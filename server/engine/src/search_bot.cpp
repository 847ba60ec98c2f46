/*
 * Chooses a card by playing each legal one in sampled worlds and finishing the manche with the
 * rule player. chooseCard builds a WorldSampler, addRolloutScores sums the score differences that
 * ruleRollout returns, and bestTotalCard takes the highest sum.
 */
#include "coinche/search_bot.h"

#include "coinche/worlds.h"

namespace coinche {

int ruleRollout(PlayState state, Mode mode, const Contract& contract, int beloteTeam, int team) {
    const int takerTeam = contract.takerTeam();
    while (!state.finished()) state.play(chooseRuleCard(contextOf(state, takerTeam)));
    TrickTally tally;
    tally.points[0] = state.points[0];
    tally.points[1] = state.points[1];
    for (int s = 0; s < kSeatCount; ++s) tally.tricksWon[s] = state.tricksWon[s];
    tally.beloteTeam = beloteTeam;
    const MancheResult result = scoreManche(mode, contract, tally);
    return result.score[team] - result.score[1 - team];
}

void addRolloutScores(WorldSampler& worlds, int worldCount, CardSet legal, const SeatView& view,
                      long total[kCardCount]) {
    const int team = teamOf(view.seat);
    for (int world = 0; world < worldCount; ++world) {
        CardSet hands[kSeatCount];
        worlds.next(hands);
        const PlayState base = worlds.stateOf(hands);
        const int beloteTeam = worlds.beloteTeam(hands);
        // Every legal card is tried in the same world, so totals differ by the card and not by the
        // luck of the deal. Equal world counts also let sums be compared without averaging.
        for (CardSet s = legal; s;) {
            const Card card = popLowest(s);
            PlayState next = base;
            next.play(card);
            total[card] += ruleRollout(next, view.mode, view.contract, beloteTeam, team);
        }
    }
}

Card SearchBot::chooseCard(const SeatView& view) {
    const CardSet legal = view.legalCards;
    if (countOf(legal) <= 1) return lowestCard(legal);
    WorldSampler worlds(view, seed_);
    long total[kCardCount] = {};
    addRolloutScores(worlds, worlds_, legal, view, total);
    return bestTotalCard(legal, total);
}

} // namespace coinche
