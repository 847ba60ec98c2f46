// Double-dummy card-play bot: finds the card that only exact play finds
// when the play has revealed every hand, always legal, the same choices for
// the same seed, the manche score of a double-dummy outcome, worlds that
// read the auction, and equal cards settled by keeping the high ones.
#include <gtest/gtest.h>

#include "coinche/double_dummy_bot.h"
#include "coinche/self_play.h"
#include "coinche/worlds.h"
#include "test_cards.h"

using namespace coinche;
using namespace coinche::test;

namespace {

// Seat 0 to lead with two tricks left, every other hand pinned down by what
// it cannot hold, so that every sampled world is the real one.
SeatView pinnedEndgame(const CardSet hands[kSeatCount], Trump trump, int points0, int points1) {
    SeatView view;
    view.mode = Mode::Coinche;
    view.phase = Phase::Playing;
    view.seat = 0;
    view.hand = hands[0];
    view.contract.code = 1;  // 80
    view.contract.trump = trump;
    view.contract.taker = 0;
    const CardSet inHands = hands[0] | hands[1] | hands[2] | hands[3];
    view.state.start(trump, 0);
    view.state.tricksDone = uint8_t(kTrickCount - countOf(hands[0]));
    view.state.played = ~inHands;
    view.state.points[0] = uint16_t(points0);
    view.state.points[1] = uint16_t(points1);
    view.state.tricksWon[0] = view.state.tricksWon[1] = 3;
    view.state.hands[0] = hands[0];
    view.legalCards = view.state.legal();
    for (int c = 0; c < kCardCount; ++c) view.playedBy[c] = contains(inHands, Card(c)) ? -1 : int8_t(c % 4);
    for (int s = 0; s < kSeatCount; ++s) {
        view.handCount[s] = countOf(hands[s]);
        view.cannotHold[s] = s == 0 ? 0 : ~hands[s];
    }
    return view;
}

TEST(EngineDoubleDummyBot, DucksToKeepTheLastTrick) {
    // Sans atout, 80 bid by seat 0 with 57 points each so far: cashing the
    // ace of spades (76) fails the contract, ducking with the 7 of diamonds
    // keeps the ace for the last trick and its dix de der (86).
    const CardSet hands[kSeatCount] = {cards("AS 7D"), cards("7S AD"), cards("8S 8D"), cards("9S 9D")};
    const SeatView view = pinnedEndgame(hands, SansAtout, 57, 57);
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        DoubleDummyBot bot(seed, 4);
        EXPECT_EQ(bot.chooseCard(view), card("7D")) << "seed " << seed;
    }
}

TEST(EngineDoubleDummyBot, ScoresOutcomesAsTheManche) {
    Contract contract;
    contract.code = 1;  // 80 by seat 1
    contract.trump = TrumpCoeur;
    contract.taker = 1;
    DoubleDummyOutcome made;
    made.points[0] = 62;
    made.points[1] = 100;
    EXPECT_EQ(scoreOfOutcome(made, Mode::Coinche, contract, -1, 1), (80 + 100) - 62);
    DoubleDummyOutcome failed;
    failed.points[0] = 82;
    failed.points[1] = 80;
    EXPECT_EQ(scoreOfOutcome(failed, Mode::Coinche, contract, -1, 0), 162 + 80);
    // The belote's 20 stays with its team and makes 72 + 20 = 92 > 90.
    DoubleDummyOutcome withBelote;
    withBelote.points[0] = 90;
    withBelote.points[1] = 72;
    contract.code = 2;  // 90
    EXPECT_EQ(scoreOfOutcome(withBelote, Mode::Coinche, contract, 1, 1), (90 + 72 + 20) - 90);
    DoubleDummyOutcome capot;
    capot.points[1] = 250;
    EXPECT_EQ(scoreOfOutcome(capot, Mode::Coinche, contract, 0, 1), (90 + 250) - 20);
}

TEST(EngineDoubleDummyBot, AlwaysLegalAndDeterministic) {
    for (Mode mode : {Mode::Coinche, Mode::Belote}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            std::vector<Card> firstRun;
            for (int run = 0; run < 2; ++run) {
                Game game(mode, seed);
                DoubleDummyBot dd0(seed, 3, 4), dd2(seed + 1, 3, 4);
                RuleBot rule1, rule3;
                Bot* bots[4] = {&dd0, &rule1, &dd2, &rule3};
                const SelfPlayResult result = playManche(game, bots);
                ASSERT_NE(result, SelfPlayResult::IllegalMove);
                ASSERT_NE(result, SelfPlayResult::NoContract);
                for (size_t i = 0; i < game.playHistory().size(); ++i) {
                    if (run == 0) firstRun.push_back(game.playHistory()[i].card);
                    else EXPECT_EQ(game.playHistory()[i].card, firstRun[i]) << "seed " << seed << " card " << i;
                }
            }
        }
    }
}

// Seat 1 names hearts at 80 and the others pass: read as the rule bidder
// bids, seat 1 holds about 80 in hearts and neither 2 nor 3 a hand worth 90.
struct AuctionReading {
    double takerFits = 0;
    double passersFit = 0;
};

AuctionReading readingOfWorlds(bool readAuction) {
    AuctionReading share;
    const int games = 20, worldsPerGame = 50;
    for (uint64_t seed = 1; seed <= uint64_t(games); ++seed) {
        Game game(Mode::Coinche, seed, 0);
        const int hearts = wireTrump(TrumpCoeur);
        EXPECT_EQ(game.applyBid(0, bidcode::Passe, 0), Error::None);
        EXPECT_EQ(game.applyBid(1, 1, hearts), Error::None);
        for (int seat : {2, 3, 0}) EXPECT_EQ(game.applyBid(seat, bidcode::Passe, 0), Error::None);
        EXPECT_EQ(game.phase(), Phase::Playing);
        const SeatView view = viewFor(game, 0);
        WorldSampler worlds(view, seed, readAuction);
        for (int w = 0; w < worldsPerGame; ++w) {
            CardSet hands[kSeatCount];
            worlds.next(hands);
            share.takerFits += biddingStrength(hands[1], TrumpCoeur) >= 70;
            bool passersFit = true;
            for (int seat : {2, 3})
                for (int t = 0; t < kTrumpCount; ++t) passersFit &= biddingStrength(hands[seat], Trump(t)) < 100;
            share.passersFit += passersFit;
        }
    }
    share.takerFits /= games * worldsPerGame;
    share.passersFit /= games * worldsPerGame;
    return share;
}

TEST(EngineDoubleDummyBot, WorldsReadTheAuction) {
    const AuctionReading plain = readingOfWorlds(false);
    const AuctionReading read = readingOfWorlds(true);
    EXPECT_GE(read.takerFits, 0.9) << "plain sampling: " << plain.takerFits;
    EXPECT_GE(read.takerFits, plain.takerFits + 0.2);
    EXPECT_GE(read.passersFit, 0.95) << "plain sampling: " << plain.passersFit;
    EXPECT_GE(read.passersFit, plain.passersFit);
}

// Belote: each seat bid on five of its cards and the turned-up one. The
// share of the choices of five among a world's cards for a seat (never the
// turned-up card itself) that explain its bids: a strength in each suit of
// at least `from[suit]` and below `below[suit]`.
struct SuitBounds {
    int from[kSuitCount] = {0, 0, 0, 0};
    int below[kSuitCount] = {1000, 1000, 1000, 1000};
};

double shareOfFivesExplaining(CardSet dealt, Card turned, const SuitBounds& bounds) {
    const CardSet pool = dealt & ~bitOf(turned);
    const int n = countOf(pool);
    int fives = 0, explaining = 0;
    for (unsigned pick = 0; pick < (1u << n); ++pick) {
        if (__builtin_popcount(pick) != 5) continue;
        CardSet five = bitOf(turned);
        for (int i = 0; i < n; ++i)
            if (pick >> i & 1u) five |= bitOf(nthCard(pool, i));
        bool fits = true;
        for (int t = 0; t < kSuitCount; ++t) {
            const int strength = biddingStrength(five, Trump(t));
            fits &= strength >= bounds.from[t] && strength < bounds.below[t];
        }
        ++fives;
        explaining += fits;
    }
    return double(explaining) / fives;
}

struct BeloteAuctionCase {
    const char* name;
    int round;  // the round the contract was taken in
};

void PrintTo(const BeloteAuctionCase& scenario, std::ostream* out) { *out << scenario.name; }

// Belote auctions bid by the rule bidder on real deals, taken in the case's
// round, seen by the taker's left-hand opponent (bounds with the reading's
// margin of 5): the share of worlds in which some five of the taker's cards
// explain its bids, and the mean share of the other seats' fives that
// explain their passes.
AuctionReading readingOfBeloteWorlds(const BeloteAuctionCase& scenario, bool readAuction) {
    AuctionReading share;
    const int games = 20, worldsPerGame = 50;
    int played = 0, passerChecks = 0;
    RuleBot bidder;
    for (uint64_t seed = 1; played < games && seed < 2000; ++seed) {
        Game game(Mode::Belote, seed, int(seed & 3));
        while (game.phase() == Phase::Bidding) {
            const int seat = game.currentSeat();
            const Bid bid = bidder.chooseBid(viewFor(game, seat));
            EXPECT_EQ(game.applyBid(seat, bid.code, bid.suit), Error::None);
        }
        const std::vector<BidRecord>& bids = game.bidHistory();
        if (game.beloteRound() != scenario.round) continue;
        ++played;
        const Card turned = *game.turnedCard();
        const int taker = game.contract().taker;
        const int viewer = nextSeat(taker);
        const SeatView view = viewFor(game, viewer);
        WorldSampler worlds(view, seed, readAuction);
        for (int w = 0; w < worldsPerGame; ++w) {
            CardSet hands[kSeatCount];
            worlds.next(hands);
            // The taker passed first if it named a suit in the second round.
            SuitBounds takerBids;
            takerBids.from[game.contract().trump] = scenario.round == 2 ? 70 : 65;
            if (scenario.round == 2) takerBids.below[suitOf(turned)] = 75;
            share.takerFits += shareOfFivesExplaining(hands[taker], turned, takerBids) > 0;
            // The other seats passed once, or twice if their second turn came.
            for (int seat = 0; seat < kSeatCount; ++seat) {
                if (seat == viewer || seat == taker) continue;
                bool passedTwice = false;
                for (size_t i = kSeatCount; i < bids.size(); ++i) passedTwice |= bids[i].seat == seat;
                SuitBounds passes;
                for (int suit = 0; suit < kSuitCount; ++suit)
                    passes.below[suit] = suit == suitOf(turned) ? 75 : passedTwice ? 80 : 1000;
                share.passersFit += shareOfFivesExplaining(hands[seat], turned, passes);
                ++passerChecks;
            }
        }
    }
    EXPECT_EQ(played, games);
    share.takerFits /= games * worldsPerGame;
    share.passersFit = passerChecks ? share.passersFit / passerChecks : 1.0;
    return share;
}

class EngineBeloteWorlds : public testing::TestWithParam<BeloteAuctionCase> {};

TEST_P(EngineBeloteWorlds, ReadTheAuction) {
    const AuctionReading plain = readingOfBeloteWorlds(GetParam(), false);
    const AuctionReading read = readingOfBeloteWorlds(GetParam(), true);
    EXPECT_GE(read.takerFits, 0.9) << "plain sampling: " << plain.takerFits;
    EXPECT_GE(read.takerFits, plain.takerFits + 0.2);
    EXPECT_GT(read.passersFit, plain.passersFit);
}

INSTANTIATE_TEST_SUITE_P(Auctions, EngineBeloteWorlds,
                         testing::Values(BeloteAuctionCase{"TakenInTheFirstRound", 1},
                                         BeloteAuctionCase{"NamedInTheSecondRound", 2}),
                         [](const testing::TestParamInfo<BeloteAuctionCase>& info) { return info.param.name; });

TEST(EngineDoubleDummyBot, KeepsTheHighCardWhenNoWorldTellsThemApart) {
    // Diamonds are trumps and seat 0 leads its last two cards, the ace of
    // clubs and the 7 of spades, into opponents who cut both: every card
    // scores the same with all hands open (everything left goes to the
    // opponents), so the ace is kept and the 7 goes first; the card order
    // alone would have thrown the ace.
    const CardSet hands[kSeatCount] = {cards("AC 7S"), cards("7D 8D"), cards("8C 8S"), cards("9D TD")};
    const SeatView view = pinnedEndgame(hands, TrumpCarreau, 70, 47);
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        DoubleDummyBot bot(seed, 4);
        EXPECT_EQ(bot.chooseCard(view), card("7S")) << "seed " << seed;
        bot.setKeepHighCards(false);
        EXPECT_EQ(bot.chooseCard(view), card("AC")) << "seed " << seed;
    }
}

} // namespace
