// Legal cards, trick winners and card values under the six contracts.
#include <gtest/gtest.h>

#include "coinche/play_state.h"
#include "test_cards.h"

using namespace coinche;
using namespace coinche::test;

namespace {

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

struct WinnerCase {
    const char* name;
    Trump trump;
    int leader;
    const char* trick;
    int winner;
    int points;
};

void PrintTo(const WinnerCase& c, std::ostream* os) { *os << c.name; }

class TrickWinner : public testing::TestWithParam<WinnerCase> {};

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

TEST_P(CardValues, DeckIsWorth152) {
    EXPECT_EQ(pointsOf(kFullDeck, tablesFor(Trump(GetParam()))), 152);
}

INSTANTIATE_TEST_SUITE_P(Engine, CardValues, testing::Range(0, kTrumpCount));

TEST(EngineCards, WireCodesRoundTripAndRejectOutOfRange) {
    for (int c = 0; c < kCardCount; ++c) {
        const auto back = cardFromWire(wireRankOf(Card(c)), wireSuitOf(Card(c)));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c);
    }
    EXPECT_EQ(wireRankOf(card("JH")), 11);
    EXPECT_EQ(wireSuitOf(card("JH")), 3);
    EXPECT_EQ(wireSuitOf(card("7S")), 6);
    EXPECT_FALSE(cardFromWire(6, 3));
    EXPECT_FALSE(cardFromWire(15, 3));
    EXPECT_FALSE(cardFromWire(11, 7));
    EXPECT_FALSE(cardFromWire(11, 2));
    EXPECT_FALSE(trumpFromWire(9));
    EXPECT_EQ(*trumpFromWire(8), SansAtout);
}

} // namespace
