/*
 * Picks a card by sampling complete deals that stand in for the hidden hands and adding up, for
 * each legal card, the score margin of the bot's team. Early tricks go to rollouts, middle tricks
 * are played out by rule and then solved, and late tricks are solved at once. The three paths fill
 * the same per-card totals, from which the final pick is made.
 */
#include "coinche/double_dummy_bot.h"

#include "coinche/search_bot.h"
#include "coinche/worlds.h"

namespace coinche {

// Turns solved card points into the margin the scoring rules give, own team minus the other, so a
// result of 100 to 62 counts as 38 or -38.
int scoreOfOutcome(const DoubleDummyOutcome& outcome, Mode mode, const Contract& contract, int beloteTeam,
                   int team) {
    TrickTally tally;
    tally.beloteTeam = beloteTeam;
    const int takerTeam = contract.takerTeam();
    for (int t = 0; t < 2; ++t) {
        if (!outcome.capot(t)) continue;
        tally.points[t] = 162;
        // The tally is kept per seat, so one seat stands for its whole team: the taker, or the
        // seat after the taker for the defence.
        tally.tricksWon[t == takerTeam ? contract.taker : nextSeat(contract.taker)] = kTrickCount;
    }
    if (!outcome.capot(0) && !outcome.capot(1)) {
        tally.points[0] = outcome.points[0];
        tally.points[1] = outcome.points[1];
        tally.tricksWon[0] = tally.tricksWon[1] = 1;  // both teams won a trick
    }
    const MancheResult result = scoreManche(mode, contract, tally);
    return result.score[team] - result.score[1 - team];
}

namespace {

// The best total, and among equal totals the card worth least and then the
// weakest: when the worlds cannot tell two cards apart (a discard that no
// world punishes, as seen with every hand open), the high card is kept for
// the tricks the worlds did not foresee.
Card bestCardKeepingHighOnes(CardSet legal, const long total[kCardCount], const ModeTables& t) {
    // Every comparison is strict, so cards equal in total, points and power leave the first one
    // found in place.
    Card best = lowestCard(legal);
    for (CardSet s = legal; s;) {
        const Card card = popLowest(s);
        const bool better = total[card] > total[best] ||
                            (total[card] == total[best] &&
                             (t.points[card] < t.points[best] ||
                              (t.points[card] == t.points[best] && t.power[card] < t.power[best])));
        if (better) best = card;
    }
    return best;
}

} // namespace

int DoubleDummyBot::worldsFor(Mode mode, int tricksDone) const {
    const int left = kTrickCount - tricksDone;
    // With worlds_ at 20 and exactTricks_ at 6, six tricks left give 20 worlds, five give 40 and
    // four or fewer give 80.
    if (!plans_[int(mode)].moreWorldsWhenCheap || left > exactTricks_) return worlds_;
    return left <= 4 ? 4 * worlds_ : left == 5 ? 2 * worlds_ : worlds_;
}

Card DoubleDummyBot::chooseCard(const SeatView& view) {
    const CardSet legal = view.legalCards;
    if (countOf(legal) <= 1) return lowestCard(legal);
    WorldSampler worlds(view, seed_, readAuction_, readBeloteAuction_);
    DoubleDummySolver& solver = threadSolver();
    const int team = teamOf(view.seat);
    const int takerTeam = view.contract.takerTeam();
    const int exactFrom = kTrickCount - exactTricks_;  // tricks done when solving starts
    // Cards that are not legal keep a total of 0, which could beat a negative legal one, so the
    // final pick must stay within legal.
    long total[kCardCount] = {};
    if (view.state.tricksDone < plans_[int(view.mode)].rolloutTricks) {
        addRolloutScores(worlds, kRolloutWorlds, legal, view, total);
        return keepHighCards_ ? bestCardKeepingHighOnes(legal, total, *view.state.tables)
                              : bestTotalCard(legal, total);
    }
    const int worldCount = worldsFor(view.mode, view.state.tricksDone);
    for (int world = 0; world < worldCount; ++world) {
        CardSet hands[kSeatCount];
        worlds.next(hands);
        const PlayState base = worlds.stateOf(hands);
        const int beloteTeam = worlds.beloteTeam(hands);
        if (base.tricksDone >= exactFrom) {
            DoubleDummyOutcome outcomes[kCardCount];
            solver.solveEachCard(base, outcomes);
            for (CardSet s = legal; s;) {
                const Card card = popLowest(s);
                total[card] += scoreOfOutcome(outcomes[card], view.mode, view.contract, beloteTeam, team);
            }
            continue;
        }
        for (CardSet s = legal; s;) {
            const Card card = popLowest(s);
            PlayState next = base;
            next.play(card);
            // Rule play goes on to a trick boundary, so the solver starts here with exactFrom
            // tricks done and an empty table.
            while (next.tricksDone < exactFrom || next.trick.size > 0)
                next.play(chooseRuleCard(contextOf(next, takerTeam)));
            total[card] += scoreOfOutcome(solver.solve(next), view.mode, view.contract, beloteTeam, team);
        }
    }
    return keepHighCards_ ? bestCardKeepingHighOnes(legal, total, *view.state.tables) : bestTotalCard(legal, total);
}

} // namespace coinche
