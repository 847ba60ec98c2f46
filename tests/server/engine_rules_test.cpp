// Legal cards, trick winners and card values under the six contracts, and
// the numbers the Rules screen states: contracts, card values, the end of
// the game.
#include <gtest/gtest.h>

#include "coinche/auction.h"
#include "coinche/bot.h"
#include "coinche/game.h"
#include "coinche/play_state.h"
#include "coinche/self_play.h"
#include "test_cards.h"

using namespace coinche;
using namespace coinche::test;

namespace {

// The card strings are read in two ways: the trick as an ordered list, since each card belongs to
// the next seat in turn, and the hand and legal cards as sets, where order does not matter.
struct LegalCase {
    const char* name;
    Trump trump;
    int leader;
    const char* trick;  // cards already played, from the leader
    const char* hand;
    const char* legal;
};

// The seat to play is the one after the trick's last card; the partner is
// two seats before it.
void PrintTo(const LegalCase& c, std::ostream* os) { *os << c.name; }

class LegalCards : public testing::TestWithParam<LegalCase> {};

// Trick::add keeps the state of the trick up to date card by card, so the table must be the one
// for the contract's trump from the first card on. After the loop, seat is the player to move.
// Both sets are compared as text so that a failure names the cards.
TEST_P(LegalCards, FollowTheRules) {
    const LegalCase& c = GetParam();
    const ModeTables& t = tablesFor(c.trump);
    Trick trick;
    trick.start(c.leader);
    int seat = c.leader;
    for (Card played : cardList(c.trick)) {
        trick.add(played, seat, t);
        seat = nextSeat(seat);
    }
    EXPECT_EQ(describe(legalCards(cards(c.hand), trick, seat, t)), describe(cards(c.legal)));
}

// In MustOvertrump seat 1 leads the ace, seat 2 plays the 7 and seat 3 cuts with the 9 of hearts.
// Seat 0 has no spade and its partner, seat 2, is not winning, so it must go above the 9: the jack
// is legal, the 8 is not. In PartnerCutIsMaster the cut comes from seat 2 itself, so seat 0 may
// play anything. TrumpLedOvertakeEvenPartner shows that this freedom ends when trump is led.
INSTANTIATE_TEST_SUITE_P(Engine, LegalCards, testing::Values(
    LegalCase{"LeadAnything", TrumpCoeur, 0, "", "7S JH AD", "7S JH AD"},
    LegalCase{"FollowSuit", TrumpCoeur, 3, "AS", "KS 7S JH", "KS 7S"},
    LegalCase{"PartnerMasterFreeDiscard", TrumpCoeur, 2, "AS 7S", "JH 7D 8C", "JH 7D 8C"},
    LegalCase{"OpponentMasterMustTrump", TrumpCoeur, 3, "AS", "7H JH 7D", "7H JH"},
    LegalCase{"MustOvertrump", TrumpCoeur, 1, "AS 7S 9H", "JH 8H 7D", "JH"},
    LegalCase{"UndertrumpWhenUnableToOvertrump", TrumpCoeur, 1, "AS 7S 9H", "8H 7H 7D", "8H 7H"},
    LegalCase{"PartnerCutIsMaster", TrumpCoeur, 1, "AS 7H 8S", "JH 7C", "JH 7C"},
    LegalCase{"NoTrumpLeftDiscard", TrumpCoeur, 3, "AS", "7D 8C", "7D 8C"},
    LegalCase{"TrumpLedOvertakeEvenPartner", TrumpCoeur, 2, "9H 7H", "JH 8H AS", "JH"},
    LegalCase{"TrumpLedUnableToOvertake", TrumpCoeur, 2, "9H 7H", "AH 8H AS", "AH 8H"},
    LegalCase{"TrumpLedNoTrump", TrumpCoeur, 3, "9H", "AS 7D", "AS 7D"},
    LegalCase{"ToutAtoutOvertakeInSuit", ToutAtout, 3, "9S", "JS AS 7H", "JS"},
    LegalCase{"ToutAtoutNoHigherCard", ToutAtout, 3, "JS", "9S 7S 7H", "9S 7S"},
    LegalCase{"ToutAtoutVoidDiscards", ToutAtout, 3, "JS", "7H AD", "7H AD"},
    LegalCase{"SansAtoutNoOvertaking", SansAtout, 3, "7S", "AS 8S JH", "AS 8S"},
    LegalCase{"SansAtoutVoidDiscards", SansAtout, 3, "7S", "JH AD", "JH AD"}),
    [](const testing::TestParamInfo<LegalCase>& info) { return std::string(info.param.name); });

// The winner is a seat number, not a position in the trick, so it depends on the leader: with
// leader 1 the third card belongs to seat 3. The points are those of the four cards, without the
// 10 for the last trick.
struct WinnerCase {
    const char* name;
    Trump trump;
    int leader;
    const char* trick;
    int winner;
    int points;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const WinnerCase& c, std::ostream* os) { *os << c.name; }

class TrickWinner : public testing::TestWithParam<WinnerCase> {};

// Winner and points are read straight after the fourth card, as add maintains both and no closing
// call is needed.
TEST_P(TrickWinner, StrongestCardWins) {
    const WinnerCase& c = GetParam();
    const ModeTables& t = tablesFor(c.trump);
    Trick trick;
    trick.start(c.leader);
    int seat = c.leader;
    for (Card played : cardList(c.trick)) {
        trick.add(played, seat, t);
        seat = nextSeat(seat);
    }
    EXPECT_EQ(trick.winner, c.winner);
    EXPECT_EQ(trick.points, c.points);
}

// ValetBeatsNineInTrump adds 11 for the ace of spades, 20 for the jack and 14 for the 9 of trump:
// 45. In OffSuitAceDoesNotWin the ace of hearts scores its 19 but cannot win a spade trick, which
// goes to the 8 at seat 2.
INSTANTIATE_TEST_SUITE_P(Engine, TrickWinner, testing::Values(
    WinnerCase{"SmallTrumpBeatsAce", TrumpCoeur, 0, "AS TS 7H KS", 2, 25},
    WinnerCase{"ValetBeatsNineInTrump", TrumpCoeur, 0, "AS JH 9H 7S", 1, 45},
    WinnerCase{"ValetBelowNineOutsideTrumpNo", TrumpCoeur, 0, "9S JS 7S 8S", 1, 2},
    WinnerCase{"OffSuitAceDoesNotWin", SansAtout, 0, "7S AH 8S KC", 2, 23},
    WinnerCase{"ToutAtoutValetOnly", ToutAtout, 1, "9S AS JS JH", 3, 43},
    WinnerCase{"ToutAtoutTenAboveKing", ToutAtout, 0, "KS TS QS 8S", 1, 9},
    WinnerCase{"SansAtoutTenBelowAce", SansAtout, 2, "TS AS KS QS", 3, 36},
    WinnerCase{"LedSuitWithoutTrump", TrumpPique, 3, "TH AH KH QH", 0, 28}),
    [](const testing::TestParamInfo<WinnerCase>& info) { return std::string(info.param.name); });

class CardValues : public testing::TestWithParam<int> {};

// The total is the same in every mode by different routes. With a suit as trump it is 62 for that
// suit and 30 for each of the others; in tout atout and sans atout each suit is worth 38, and 4 x
// 38 = 152.
TEST_P(CardValues, DeckIsWorth152) {
    EXPECT_EQ(pointsOf(kFullDeck, tablesFor(Trump(GetParam()))), 152);
}

// Range leaves out its upper bound, so the parameters are the trump values 0 to kTrumpCount - 1.
INSTANTIATE_TEST_SUITE_P(Engine, CardValues, testing::Range(0, kTrumpCount));

TEST(EngineCards, WireCodesRoundTripAndRejectOutOfRange) {
    // Every index must survive the trip to wire rank and suit and back, so no two cards can share
    // a wire code.
    for (int c = 0; c < kCardCount; ++c) {
        const auto back = cardFromWire(wireRankOf(Card(c)), wireSuitOf(Card(c)));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c);
    }
    EXPECT_EQ(wireRankOf(card("JH")), 11);
    EXPECT_EQ(wireSuitOf(card("JH")), 3);
    EXPECT_EQ(wireSuitOf(card("7S")), 6);
    // The values just outside each range are tried: 6 and 15 for the rank, 2 and 7 for the suit,
    // each with a valid partner so that one field alone causes the refusal.
    EXPECT_FALSE(cardFromWire(6, 3));
    EXPECT_FALSE(cardFromWire(15, 3));
    EXPECT_FALSE(cardFromWire(11, 7));
    EXPECT_FALSE(cardFromWire(11, 2));
    EXPECT_FALSE(trumpFromWire(9));
    EXPECT_EQ(*trumpFromWire(8), SansAtout);
}


// "Les contrats vont de 80 à 160 points par paliers de 10", then capot
// (250) and générale (500): the opening bids offered, in order.
TEST(EngineRulesText, ContractsRunFrom80To160ByTensThenCapotAndGenerale) {
    // A fresh auction with no bid yet, so nothing is held back by an earlier contract. Each
    // contract is offered in several suits; keeping wire suit 3 leaves one entry per contract.
    CoincheAuction auction;
    auction.start(0);
    std::vector<int> offered;
    for (const Bid& bid : auction.legalBids(0))
        if (bid.suit == 3) offered.push_back(contractPoints(bid.code));
    const std::vector<int> expected = {80, 90, 100, 110, 120, 130, 140, 150, 160, 250, 500};
    EXPECT_EQ(offered, expected);
    // Nothing in between: 85 has no code, and a bid must beat the last.
    EXPECT_EQ(auction.apply(0, 3, 3), Error::None);
    // After 100 (code 3), neither 90 nor another 100 is accepted, even in a different suit: suits
    // do not rank against each other. The refused bids do not use up seat 1's turn, so its 110
    // still goes through.
    EXPECT_NE(auction.apply(1, 2, 4), Error::None);
    EXPECT_NE(auction.apply(1, 3, 4), Error::None);
    EXPECT_EQ(auction.apply(1, 4, 4), Error::None);
}

// The card values the screen lists, per rank: trump, plain, tout atout and
// sans atout.
struct ValueCase {
    const char* name;
    Trump trump;
    const char* cards;  // J 9 A T K Q 8 7 of hearts
    int values[8];
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class RulesTextValues : public testing::TestWithParam<ValueCase> {};

// The list keeps the order of the string, so the card at position i goes with values[i]. The
// string must not name more than the eight cards the array has room for.
TEST_P(RulesTextValues, AsTheScreenLists) {
    const ValueCase& c = GetParam();
    const std::vector<Card> ranks = cardList(c.cards);
    for (size_t i = 0; i < ranks.size(); ++i)
        EXPECT_EQ(tablesFor(c.trump).points[ranks[i]], c.values[i]) << describe(bitOf(ranks[i]));
}

// The cards are hearts in all four rows and only the contract changes: spades as trump makes
// hearts a plain suit, where the jack drops from 20 to 2 and the 9 from 14 to 0.
INSTANTIATE_TEST_SUITE_P(Engine, RulesTextValues, testing::Values(
    ValueCase{"Trump", TrumpCoeur, "JH 9H AH TH KH QH 8H 7H", {20, 14, 11, 10, 4, 3, 0, 0}},
    ValueCase{"Plain", TrumpPique, "JH 9H AH TH KH QH 8H 7H", {2, 0, 11, 10, 4, 3, 0, 0}},
    ValueCase{"ToutAtout", ToutAtout, "JH 9H AH TH KH QH 8H 7H", {14, 9, 6, 4, 3, 2, 0, 0}},
    ValueCase{"SansAtout", SansAtout, "JH 9H AH TH KH QH 8H 7H", {2, 0, 19, 10, 4, 3, 0, 0}}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// "La partie se termine lorsqu'une équipe atteint 1000 points ou plus"
// (500 in belote): no game stops before, every game stops at the first
// manche that reaches it, and the side with the most points wins.
TEST(EngineRulesText, GameEndsAt1000InCoincheAnd500InBelote) {
    for (const auto& [mode, target] : {std::pair{Mode::Coinche, 1000}, std::pair{Mode::Belote, 500}}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            Game game(mode, seed);
            EXPECT_EQ(game.targetScore(), target);
            RandomBot b0(seed * 4), b1(seed * 4 + 1), b2(seed * 4 + 2), b3(seed * 4 + 3);
            Bot* bots[4] = {&b0, &b1, &b2, &b3};
            // The limit of 400 manches turns an endless game into a failure of the phase check
            // below.
            for (int manche = 0; manche < 400 && game.phase() != Phase::GameOver; ++manche) {
                if (game.phase() == Phase::MancheOver) {
                    // A game that goes on to another manche must have both teams under the target.
                    // This is what catches a game that runs past its end.
                    ASSERT_LT(std::max(game.total(0), game.total(1)), target);
                    ASSERT_EQ(game.nextManche(), Error::None);
                }
                const SelfPlayResult result = playManche(game, bots);
                // The result returned by playManche must agree with the phase the game is left in,
                // which also rules out an illegal move or a missing contract.
                ASSERT_EQ(result, game.phase() == Phase::GameOver ? SelfPlayResult::GameOver
                                                                  : SelfPlayResult::MancheOver);
            }
            ASSERT_EQ(game.phase(), Phase::GameOver);
            const int w = game.winningTeam();
            EXPECT_GE(game.total(w), target);
            EXPECT_GE(game.total(w), game.total(1 - w));
        }
    }
}

} // namespace
