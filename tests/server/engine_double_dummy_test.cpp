// Double-dummy solver: identical values to a plain exhaustive minimax on
// random endgames of one to four tricks in every trump mode (trick in
// progress, capot still possible or not), the same values with the table
// on and off on full deals, and a few positions whose answer is known.
#include <gtest/gtest.h>

#include "coinche/deal.h"
#include "coinche/double_dummy.h"
#include "test_cards.h"

using namespace coinche;
using namespace coinche::test;

namespace {

// Final card points of team 0 minus team 1 (250 for a capot), every card
// of every seat tried: the reference the solver must match.
int exhaustiveDifference(const PlayState& state) {
    if (state.finished()) {
        if (state.tricksOfTeam(0) == kTrickCount) return 250;
        if (state.tricksOfTeam(1) == kTrickCount) return -250;
        return state.points[0] - state.points[1];
    }
    const bool maximizing = teamOf(state.toPlay) == 0;
    int best = maximizing ? -1000 : 1000;
    for (CardSet legal = state.legal(); legal;) {
        PlayState next = state;
        next.play(popLowest(legal));
        const int value = exhaustiveDifference(next);
        best = maximizing ? std::max(best, value) : std::min(best, value);
    }
    return best;
}

int differenceOf(const DoubleDummyOutcome& outcome) { return outcome.points[0] - outcome.points[1]; }

// A random endgame: `tricksLeft` tricks still to play, the earlier tricks
// credited at random (all to one team one time in three, so that a capot is
// still on), and 0-3 cards of the current trick played at random.
PlayState randomEndgame(Rng& rng, Trump trump, int tricksLeft) {
    Deck deck = shuffledDeck(rng);
    PlayState state;
    state.start(trump, rng.below(4));
    for (int seat = 0; seat < kSeatCount; ++seat)
        for (int i = 0; i < tricksLeft; ++i) state.hands[seat] |= bitOf(deck.cards[deck.next++]);
    state.tricksDone = uint8_t(kTrickCount - tricksLeft);
    const int sweeper = rng.below(3);  // 0 or 1: that team took every trick so far
    for (int trick = 0; trick < state.tricksDone; ++trick) {
        int points = 0;
        for (int i = 0; i < kSeatCount; ++i) {
            const Card card = deck.cards[deck.next++];
            state.played |= bitOf(card);
            points += state.tables->points[card];
        }
        const int winner = sweeper < 2 ? sweeper + 2 * rng.below(2) : rng.below(4);
        state.points[teamOf(winner)] = uint16_t(state.points[teamOf(winner)] + points);
        ++state.tricksWon[winner];
    }
    for (int cards = rng.below(4); cards > 0; --cards) {
        const CardSet legal = state.legal();
        state.play(nthCard(legal, rng.below(countOf(legal))));
    }
    return state;
}

PlayState dealtGame(uint64_t seed, Trump trump) {
    Rng rng(seed);
    Deck deck = shuffledDeck(rng);
    PlayState state;
    state.start(trump, int(seed & 3));
    dealCoinche(deck, state.toPlay, state.hands);
    return state;
}

class EngineDoubleDummyEndgames : public testing::TestWithParam<Trump> {};

TEST_P(EngineDoubleDummyEndgames, MatchExhaustiveMinimax) {
    const Trump trump = GetParam();
    DoubleDummySolver solver(12);  // a small table: collisions get exercised
    DoubleDummySolver plain(0);
    Rng rng(1000 + trump);
    int capotsSeen = 0;
    for (int i = 0; i < 240; ++i) {
        const int tricksLeft = 1 + i % 4;
        const PlayState state = randomEndgame(rng, trump, tricksLeft);
        const int expected = exhaustiveDifference(state);
        capotsSeen += expected == 250 || expected == -250;
        const DoubleDummyOutcome outcome = solver.solve(state);
        ASSERT_EQ(differenceOf(outcome), expected) << "position " << i << ", " << tricksLeft << " tricks";
        ASSERT_EQ(differenceOf(plain.solve(state)), expected) << "position " << i << ", table off";
        ASSERT_TRUE(outcome.points[0] + outcome.points[1] == 162 || outcome.capot(0) || outcome.capot(1));

        DoubleDummyOutcome perCard[kCardCount];
        const CardSet legal = solver.solveEachCard(state, perCard);
        ASSERT_EQ(legal, state.legal());
        int bestForMover = -1000;
        const int side = teamOf(state.toPlay) == 0 ? 1 : -1;
        for (CardSet s = legal; s;) {
            const Card card = popLowest(s);
            PlayState next = state;
            next.play(card);
            ASSERT_EQ(differenceOf(perCard[card]), exhaustiveDifference(next)) << "position " << i << " card " << int(card);
            bestForMover = std::max(bestForMover, side * differenceOf(perCard[card]));
        }
        EXPECT_EQ(bestForMover, side * expected);
    }
    EXPECT_GT(capotsSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(AllTrumpModes, EngineDoubleDummyEndgames,
                         testing::Values(TrumpCoeur, TrumpPique, ToutAtout, SansAtout));

TEST(EngineDoubleDummy, FullDealsSameValueWithAndWithoutTable) {
    DoubleDummySolver solver;
    DoubleDummySolver plain(0);
    for (const Trump trump : {TrumpTrefle, ToutAtout, SansAtout}) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            const PlayState state = dealtGame(seed, trump);
            const DoubleDummyOutcome withTable = solver.solve(state);
            const DoubleDummyOutcome without = plain.solve(state);
            EXPECT_EQ(withTable.points[0], without.points[0]) << "trump " << int(trump) << " seed " << seed;
            EXPECT_EQ(withTable.points[1], without.points[1]) << "trump " << int(trump) << " seed " << seed;
        }
    }
}

TEST(EngineDoubleDummy, KnownPositions) {
    DoubleDummySolver solver;
    // Seat 0 holds every trump and leads: all eight tricks, a capot.
    PlayState capot;
    capot.start(TrumpCoeur, 0);
    capot.hands[0] = suitMask(Suit(Coeur));
    capot.hands[1] = suitMask(Suit(Trefle));
    capot.hands[2] = suitMask(Suit(Carreau));
    capot.hands[3] = suitMask(Suit(Pique));
    DoubleDummyOutcome outcome = solver.solve(capot);
    EXPECT_EQ(outcome.points[0], 250);
    EXPECT_EQ(outcome.points[1], 0);

    // Last trick, seat 1 cuts the partner-held ace: team 1 gets 11 + 10 der.
    PlayState last;
    last.start(TrumpCoeur, 0);
    last.tricksDone = 7;
    last.points[0] = 100;
    last.points[1] = 41;
    last.tricksWon[0] = 4;
    last.tricksWon[1] = 3;
    last.hands[0] = cards("AS");
    last.hands[1] = cards("7H");
    last.hands[2] = cards("7S");
    last.hands[3] = cards("8S");
    outcome = solver.solve(last);
    EXPECT_EQ(outcome.points[0], 100);
    EXPECT_EQ(outcome.points[1], 62);

    // Two tricks in sans atout: cashing the ace of spades first hands the
    // last trick and its dix de der to the ace of diamonds; ducking with the
    // 7 of diamonds keeps them.
    PlayState duck;
    duck.start(SansAtout, 0);
    duck.tricksDone = 6;
    duck.points[0] = 57;
    duck.points[1] = 57;
    duck.tricksWon[0] = 3;
    duck.tricksWon[1] = 3;
    duck.hands[0] = cards("AS 7D");
    duck.hands[1] = cards("7S AD");
    duck.hands[2] = cards("8S 8D");
    duck.hands[3] = cards("9S 9D");
    DoubleDummyOutcome perCard[kCardCount];
    EXPECT_EQ(solver.solveEachCard(duck, perCard), cards("AS 7D"));
    EXPECT_EQ(perCard[card("AS")].points[0], 57 + 19);
    EXPECT_EQ(perCard[card("7D")].points[0], 57 + 19 + 10);
    EXPECT_EQ(solver.solve(duck).points[0], 86);
}

} // namespace
