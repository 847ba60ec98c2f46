/*
 * Turns the tally of a finished manche into both teams' scores. scoreManche first settles capot,
 * trick points and belote, since every later test reads them from the result. Coinche then scores
 * the contract with its multiplier, while the other mode pays a capot or compares the takers with
 * a fixed target.
 */
#include "coinche/scoring.h"

namespace coinche {

namespace {

int capotTeamOf(const TrickTally& tally) {
    for (int team = 0; team < 2; ++team)
        if (tally.tricksWon[team] + tally.tricksWon[team + 2] == kTrickCount) return team;
    return -1;
}

bool coincheContractMade(const Contract& contract, const TrickTally& tally, const MancheResult& r) {
    const int takers = contract.takerTeam();
    const int defence = 1 - takers;
    if (contract.code == bidcode::Generale) return tally.tricksWon[contract.taker] == kTrickCount;
    if (contract.code == bidcode::Capot) return r.capotTeam == takers;
    const int takersTotal = r.trickPoints[takers] + r.belote[takers];
    const int defenceTotal = r.trickPoints[defence] + r.belote[defence];
    // Reaching the contract is not enough: at 81 to 81 without belote, a contract of 80 fails
    // because the takers must be strictly ahead.
    return takersTotal >= contractPoints(contract.code) && takersTotal > defenceTotal;
}

} // namespace

MancheResult scoreManche(Mode mode, const Contract& contract, const TrickTally& tally) {
    MancheResult r;
    r.capotTeam = capotTeamOf(tally);
    for (int team = 0; team < 2; ++team) {
        r.trickPoints[team] = r.capotTeam < 0 ? tally.points[team]
                            : r.capotTeam == team ? kCapotPoints : 0;
        r.belote[team] = tally.beloteTeam == team ? kBelotePoints : 0;
    }
    const int takers = contract.takerTeam();
    const int defence = 1 - takers;

    if (mode == Mode::Coinche) {
        r.contractMade = coincheContractMade(contract, tally, r);
        const int stake = contractPoints(contract.code) * contract.multiplier();
        if (r.contractMade) {
            // The multiplier touches the contract alone. A contract of 100 at multiplier 1, made
            // with 110 trick points, gives 210 against 52.
            r.score[takers] = stake + r.trickPoints[takers] + r.belote[takers];
            r.score[defence] = r.trickPoints[defence] + r.belote[defence];
        } else {
            // A defence that took every trick counts its 250, not 162.
            const int defenceTricks = r.capotTeam == defence ? kCapotPoints : kMancheCardPoints;
            r.score[takers] = r.belote[takers];
            r.score[defence] = defenceTricks + stake + r.belote[defence];
        }
        return r;
    }

    if (r.capotTeam >= 0) {
        r.contractMade = r.capotTeam == takers;
        r.score[r.capotTeam] = kCapotPoints + r.belote[r.capotTeam];
        r.score[1 - r.capotTeam] = r.belote[1 - r.capotTeam];
        return r;
    }
    // The takers need more than half: 82 of 162, or 92 of 182 once either team has the belote.
    // With 85 points against a defending belote they fail, 85 to 97.
    const int target = tally.beloteTeam >= 0 ? 92 : 82;
    r.contractMade = r.trickPoints[takers] + r.belote[takers] >= target;
    if (r.contractMade) {
        for (int team = 0; team < 2; ++team) r.score[team] = r.trickPoints[team] + r.belote[team];
    } else {
        r.score[takers] = r.belote[takers];
        r.score[defence] = kMancheCardPoints + r.belote[defence];
    }
    return r;
}

} // namespace coinche
