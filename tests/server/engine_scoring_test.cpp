// Manche scores: the examples the Rules screen quotes and the special
// contracts, in both modes.
#include <gtest/gtest.h>

#include "coinche/scoring.h"

using namespace coinche;

namespace {

// Tricks are given per seat and not per team because a générale depends on the taker alone, while
// a capot looks at the whole team. A beloteTeam of -1 means that nobody holds the belote.
struct ScoreCase {
    const char* name;
    Mode mode;
    int code;
    int taker;
    int multiplier;
    int takerPoints;      // card points of the taker's team (162 in all)
    int tricks[4];        // tricks won per seat
    int beloteTeam;
    bool made;
    int takerScore;
    int defenceScore;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class MancheScoring : public testing::TestWithParam<ScoreCase> {};

// Points and scores are stated from the taker's side and placed by teamOf, so a taker at seat 1 or
// 3 fills the entries of team 1.
TEST_P(MancheScoring, MatchesTheRules) {
    const ScoreCase& c = GetParam();
    Contract contract;
    contract.code = c.code;
    contract.trump = TrumpCoeur;
    contract.taker = c.taker;
    // The multiplier is not stored but follows from who coinched. A multiplier of 4 passes both
    // tests, since a surcoinche needs a coinche before it; the next seat is always an opponent of
    // the taker.
    if (c.multiplier >= 2) contract.coincher = nextSeat(c.taker);
    if (c.multiplier == 4) contract.surcoincher = c.taker;
    TrickTally tally;
    tally.points[teamOf(c.taker)] = c.takerPoints;
    // The tally always shares out 162, even for a capot. The 250 is for scoreManche to apply, from
    // the tricks won.
    tally.points[1 - teamOf(c.taker)] = 162 - c.takerPoints;
    for (int s = 0; s < 4; ++s) tally.tricksWon[s] = c.tricks[s];
    tally.beloteTeam = c.beloteTeam;
    const MancheResult r = scoreManche(c.mode, contract, tally);
    EXPECT_EQ(r.contractMade, c.made);
    EXPECT_EQ(r.score[teamOf(c.taker)], c.takerScore);
    EXPECT_EQ(r.score[1 - teamOf(c.taker)], c.defenceScore);
}

// Short names that keep each row of the table on one line.
constexpr Mode C = Mode::Coinche;
constexpr Mode B = Mode::Belote;

// In BeloteMakes72Plus20Beat90 the takers have 72 + 20 = 92 against 90 and reach 80, so they score
// 92 + 80 = 172. At 81 each they fall, because they need more than the defence, which then takes
// 162 + 80 = 242. ShortOfContract is ahead with 100 but below 120. In GeneraleBrokenByPartner the
// team wins all eight tricks, yet one goes to the partner, so the defence gets 162 + 500. The
// belote rows use code 20, which carries no stake: 72 + 20 beats 90, while 71 + 20 only equals 91
// and fails.
INSTANTIATE_TEST_SUITE_P(Engine, MancheScoring, testing::Values(
    ScoreCase{"Tie81IsAFall", C, 1, 0, 1, 81, {2, 2, 2, 2}, -1, false, 0, 242},
    ScoreCase{"BeloteMakes72Plus20Beat90", C, 1, 0, 1, 72, {2, 3, 1, 2}, 0, true, 172, 90},
    ScoreCase{"BeloteCountsTowardContract", C, 3, 1, 1, 80, {2, 2, 2, 2}, 1, true, 200, 82},
    ScoreCase{"ShortOfContract", C, 5, 0, 1, 100, {3, 1, 2, 2}, -1, false, 0, 282},
    ScoreCase{"FailedTakersKeepTheirBelote", C, 3, 0, 1, 70, {1, 3, 2, 2}, 0, false, 20, 262},
    ScoreCase{"DefenceBeloteCountsInComparison", C, 1, 0, 1, 90, {3, 2, 1, 2}, 1, false, 0, 262},
    ScoreCase{"CoincheDoublesContract", C, 1, 0, 2, 100, {3, 1, 2, 2}, -1, true, 260, 62},
    ScoreCase{"SurcoincheFailed", C, 1, 0, 4, 70, {1, 3, 2, 2}, -1, false, 0, 482},
    ScoreCase{"CapotMade", C, 10, 0, 1, 162, {5, 0, 3, 0}, -1, true, 500, 0},
    ScoreCase{"CapotMissedByOneTrick", C, 10, 0, 1, 152, {5, 1, 2, 0}, -1, false, 0, 412},
    ScoreCase{"UnannouncedCapotCounts250", C, 1, 2, 1, 162, {4, 0, 4, 0}, -1, true, 330, 0},
    ScoreCase{"GeneraleByTaker", C, 11, 3, 1, 162, {0, 0, 0, 8}, -1, true, 750, 0},
    ScoreCase{"GeneraleBrokenByPartner", C, 11, 3, 1, 162, {0, 1, 0, 7}, -1, false, 0, 662},
    // "Les contrats vont de 80 à 160": the stake is the contract itself.
    ScoreCase{"Contract160Made", C, 9, 0, 1, 160, {3, 1, 2, 2}, -1, true, 320, 2},
    ScoreCase{"Contract160Failed", C, 9, 0, 1, 150, {3, 1, 2, 2}, -1, false, 0, 322},
    // "multipliés par 2 ou 4", whichever way the contract goes.
    ScoreCase{"CoincheFailedDoubles", C, 2, 1, 2, 80, {2, 2, 2, 2}, -1, false, 0, 342},
    ScoreCase{"SurcoincheMadeQuadruples", C, 2, 1, 4, 100, {2, 2, 2, 2}, -1, true, 460, 62},
    ScoreCase{"CapotCoinched", C, 10, 0, 2, 162, {4, 0, 4, 0}, -1, true, 750, 0},
    // A team that takes every trick counts 250 in place of 162, the
    // defence of a failed contract too: 250 + contract x multiplier.
    ScoreCase{"DefenceTakesEveryTrick", C, 1, 0, 1, 0, {0, 4, 0, 4}, -1, false, 0, 330},
    ScoreCase{"DefenceTakesEveryTrickCoinched", C, 1, 0, 2, 0, {0, 5, 0, 3}, -1, false, 0, 410},
    ScoreCase{"DefenceTakesEveryTrickSurcoinched", C, 5, 2, 4, 0, {0, 2, 0, 6}, -1, false, 0, 730},
    ScoreCase{"DefenceTakesEveryTrickOfACapotBid", C, 10, 0, 1, 0, {0, 4, 0, 4}, -1, false, 0, 500},
    // The belote's 20 stay with the team that holds them, even against a
    // capot, on either side.
    ScoreCase{"TakersKeepBeloteAgainstDefenceCapot", C, 1, 0, 1, 0, {0, 4, 0, 4}, 0, false, 20, 330},
    ScoreCase{"DefenceKeepsBeloteAgainstCapotMade", C, 10, 0, 1, 162, {5, 0, 3, 0}, 1, true, 500, 20},
    ScoreCase{"GeneraleWithBelote", C, 11, 0, 1, 162, {8, 0, 0, 0}, 0, true, 770, 0},
    ScoreCase{"BeloteModeMoreThan81", B, 20, 0, 1, 82, {2, 2, 2, 2}, -1, true, 82, 80},
    ScoreCase{"BeloteMode81Fails", B, 20, 0, 1, 81, {2, 2, 2, 2}, -1, false, 0, 162},
    ScoreCase{"BeloteModeOpponentBeloteRaisesTarget", B, 20, 1, 1, 90, {2, 2, 2, 2}, 0, false, 0, 182},
    ScoreCase{"BeloteModeOwnBeloteReaches92", B, 20, 1, 1, 72, {2, 2, 2, 2}, 1, true, 92, 90},
    ScoreCase{"BeloteModeOwnBeloteShortOf92", B, 20, 1, 1, 71, {2, 2, 2, 2}, 1, false, 20, 162},
    ScoreCase{"BeloteModeCapotWithBelote", B, 20, 0, 1, 162, {6, 0, 2, 0}, 0, true, 270, 0},
    ScoreCase{"BeloteModeCapotAgainstTaker", B, 20, 0, 1, 0, {0, 4, 0, 4}, 0, false, 20, 250},
    ScoreCase{"BeloteModeDefenceKeepsBeloteAgainstCapot", B, 20, 0, 1, 162, {4, 0, 4, 0}, 1, true, 250, 20}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST(EngineScoring, ContractPointsPerCode) {
    // Indexed by contract code: 1 to 9 climb from 80 to 160, 10 is capot and 11 générale. Code 0
    // and codes 12 to 14 are worth nothing. The array needs one entry for every code the loop
    // visits.
    const int expected[] = {0, 80, 90, 100, 110, 120, 130, 140, 150, 160, 250, 500, 0, 0, 0};
    for (int code = 0; code <= 14; ++code) EXPECT_EQ(contractPoints(code), expected[code]) << code;
    // Codes outside the table on either side must give 0 as well. 20 is the code of the belote
    // contracts above, which is why their scores hold no stake.
    EXPECT_EQ(contractPoints(-1), 0);
    EXPECT_EQ(contractPoints(20), 0);
}

} // namespace
