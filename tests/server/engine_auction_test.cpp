// Coinche and belote auctions: turn order, bid levels, coinche à la volée,
// surcoinche window, end of the auction and every refusal.
#include <gtest/gtest.h>

#include "coinche/auction.h"
#include "test_cards.h"

using namespace coinche;
using namespace coinche::test;

namespace {

// Feeds the coinche and belote auctions hand-written bids, checks the error returned for each, and
// reads the contract once the auction has finished. An auction starts from its first seat, belote
// also from the turned-up card; apply then takes a seat, a bid code and a suit code, and the turn
// runs round seats 0 to 3. A refused bid leaves the turn and the standing bid alone, which lets a
// test string several refusals before a legal bid.
constexpr int P = bidcode::Passe;

TEST(EngineCoincheAuction, ThreePassesAfterABidCloseIt) {
    CoincheAuction a;
    a.start(1);
    EXPECT_EQ(a.apply(1, P, 0), Error::None);
    EXPECT_EQ(a.apply(2, 1, 3), Error::None);      // 80 coeur
    EXPECT_EQ(a.apply(3, 3, 8), Error::None);      // 100 sans atout
    EXPECT_EQ(a.apply(0, P, 0), Error::None);
    EXPECT_EQ(a.apply(1, P, 0), Error::None);
    // Seat 1's opening pass came before the bids and does not count: only two passes follow seat
    // 3's bid, so seat 2 still has to speak.
    EXPECT_FALSE(a.finished());
    EXPECT_EQ(a.apply(2, P, 0), Error::None);
    ASSERT_TRUE(a.finished());
    EXPECT_FALSE(a.allPassed());
    const Contract c = a.contract();
    EXPECT_EQ(c.taker, 3);
    EXPECT_EQ(c.code, 3);
    EXPECT_EQ(c.trump, SansAtout);
    EXPECT_EQ(c.multiplier(), 1);
    EXPECT_EQ(a.seatToAct(), -1);
}

TEST(EngineCoincheAuction, FourPassesMeanRedeal) {
    CoincheAuction a;
    a.start(0);
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(a.apply(seat, P, 0), Error::None);
    EXPECT_TRUE(a.allPassed());
}

TEST(EngineCoincheAuction, RefusesBadBids) {
    CoincheAuction a;
    a.start(0);
    EXPECT_EQ(a.apply(1, P, 0), Error::NotYourTurn);
    // The seat's range is checked before the turn, so 4 and -1 give InvalidSeat although it is
    // seat 0's turn.
    EXPECT_EQ(a.apply(4, P, 0), Error::InvalidSeat);
    EXPECT_EQ(a.apply(-1, P, 0), Error::InvalidSeat);
    EXPECT_EQ(a.apply(0, 15, 3), Error::UnknownBid);
    EXPECT_EQ(a.apply(0, 0, 3), Error::UnknownBid);
    EXPECT_EQ(a.apply(0, 20, 3), Error::UnknownBid);
    // Suits 2 and 9 lie just outside the accepted codes, 3 to 8.
    EXPECT_EQ(a.apply(0, 1, 2), Error::InvalidSuit);
    EXPECT_EQ(a.apply(0, 1, 9), Error::InvalidSuit);
    EXPECT_EQ(a.apply(0, bidcode::Coinche, 0), Error::CoincheNotAllowed);  // nothing to coinche
    EXPECT_EQ(a.apply(0, bidcode::Surcoinche, 0), Error::SurcoincheNotAllowed);
    EXPECT_EQ(a.apply(0, 4, 6), Error::None);     // 110 pique
    // An equal level is too low even in another suit: suits do not outrank each other.
    EXPECT_EQ(a.apply(1, 4, 3), Error::BidTooLow);
    EXPECT_EQ(a.apply(1, 2, 3), Error::BidTooLow);
    EXPECT_EQ(a.apply(1, bidcode::Capot, 4), Error::None);
    EXPECT_EQ(a.apply(2, bidcode::Generale, 5), Error::None);
}

TEST(EngineCoincheAuction, LegalBidsListEveryHigherBidAndCoincheForDefenders) {
    CoincheAuction a;
    a.start(0);
    // One pass plus eleven levels in six suits makes 67; there is no coinche while no bid stands.
    EXPECT_EQ(a.legalBids(0).size(), 1u + 11 * 6);
    EXPECT_TRUE(a.legalBids(1).empty());
    ASSERT_EQ(a.apply(0, bidcode::Capot, 3), Error::None);
    const BidList onTurn = a.legalBids(1);  // pass, générale x6, coinche
    EXPECT_EQ(onTurn.size(), 1u + 6 + 1);
    EXPECT_EQ(onTurn.back(), (Bid{bidcode::Coinche, 0}));
    EXPECT_EQ(a.legalBids(3), (BidList{{bidcode::Coinche, 0}}));  // à la volée, off turn
    EXPECT_TRUE(a.legalBids(2).empty());  // the bidder's partner, off turn
}

TEST(EngineCoincheAuction, CoincheAlaVoleeThenSurcoincheByPartner) {
    CoincheAuction a;
    a.start(0);
    ASSERT_EQ(a.apply(0, 2, 4), Error::None);     // seat 0: 90 trefle
    EXPECT_EQ(a.apply(2, bidcode::Coinche, 0), Error::CoincheNotAllowed);  // own team
    EXPECT_EQ(a.apply(3, bidcode::Coinche, 0), Error::None);  // not seat 3's turn: à la volée
    EXPECT_TRUE(a.surcoincheWindowOpen());
    EXPECT_EQ(a.seatToAct(), 0);
    // This would outbid the 90, and seat 1 was next to speak, so the refusal comes from the phase
    // alone.
    EXPECT_EQ(a.apply(1, 3, 4), Error::WrongPhase);  // no more bidding
    // Seat 1 plays with the coincher, seat 3; only the bidder's team, seats 0 and 2, may answer.
    EXPECT_EQ(a.apply(1, bidcode::Surcoinche, 0), Error::SurcoincheNotAllowed);
    EXPECT_EQ(a.apply(0, P, 0), Error::None);
    EXPECT_EQ(a.seatToAct(), 2);
    EXPECT_EQ(a.apply(2, bidcode::Surcoinche, 0), Error::None);
    ASSERT_TRUE(a.finished());
    const Contract c = a.contract();
    EXPECT_EQ(c.coincher, 3);
    EXPECT_EQ(c.surcoincher, 2);
    EXPECT_EQ(c.multiplier(), 4);
}

TEST(EngineCoincheAuction, SurcoincheWindowClosesOnTimeoutOrTwoPasses) {
    // Both ways of closing the window must end in the same coinched contract, with a multiplier of
    // 2.
    for (bool timeout : {true, false}) {
        CoincheAuction a;
        a.start(0);
        ASSERT_EQ(a.apply(0, 1, 3), Error::None);
        ASSERT_EQ(a.apply(1, bidcode::Coinche, 0), Error::None);
        EXPECT_EQ(a.apply(3, bidcode::Coinche, 0), Error::WrongPhase);
        if (timeout) {
            EXPECT_EQ(a.closeSurcoincheWindow(), Error::None);
        } else {
            // The partner may pass before the bidder does. That uses up its answer, so a second
            // pass is refused, and the window stays open until seat 0 passes as well.
            EXPECT_EQ(a.apply(2, P, 0), Error::None);
            EXPECT_EQ(a.apply(2, P, 0), Error::NotYourTurn);
            EXPECT_FALSE(a.finished());
            EXPECT_EQ(a.apply(0, P, 0), Error::None);
        }
        ASSERT_TRUE(a.finished());
        EXPECT_EQ(a.contract().multiplier(), 2);
        EXPECT_EQ(a.closeSurcoincheWindow(), Error::WrongPhase);
    }
}

TEST(EngineBeloteAuction, FirstTurnTakesTheTurnedSuitSecondTurnAnother) {
    BeloteAuction a;
    a.start(1, card("9D"));  // carreau = 5
    EXPECT_EQ(a.legalBids(1), (BidList{{bidcode::None, 0}, {bidcode::Prendre, 5}}));
    EXPECT_EQ(a.apply(1, bidcode::Prendre, 3), Error::InvalidSuit);
    EXPECT_EQ(a.apply(2, bidcode::None, 0), Error::NotYourTurn);
    EXPECT_EQ(a.apply(1, 1, 5), Error::UnknownBid);
    // Four refusals, from seat 1 round to seat 0, open the second round, and seat 1 speaks first
    // again.
    for (int seat : {1, 2, 3, 0}) EXPECT_EQ(a.apply(seat, bidcode::None, 0), Error::None);
    EXPECT_EQ(a.round(), 2);
    // The turned suit, 5, drops out in the second round, which leaves 3, 4 and 6.
    EXPECT_EQ(a.legalBids(1), (BidList{{bidcode::None, 0}, {bidcode::Prendre, 3}, {bidcode::Prendre, 4},
                                       {bidcode::Prendre, 6}}));
    EXPECT_EQ(a.apply(1, bidcode::Prendre, 5), Error::InvalidSuit);
    EXPECT_EQ(a.apply(1, bidcode::Prendre, 7), Error::InvalidSuit);
    EXPECT_EQ(a.apply(1, bidcode::Passe, 0), Error::None);  // 14 accepted as a pass
    EXPECT_EQ(a.apply(2, bidcode::Prendre, 6), Error::None);
    ASSERT_TRUE(a.finished());
    EXPECT_EQ(a.contract().taker, 2);
    EXPECT_EQ(a.contract().trump, TrumpPique);
}

TEST(EngineBeloteAuction, AllPassTwiceMeansRedeal) {
    BeloteAuction a;
    a.start(0, card("JS"));
    // Two rounds of four passes; i % 4 brings the turn back to seat 0 for the second.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.apply(i % 4, bidcode::None, 0), Error::None);
    EXPECT_TRUE(a.allPassed());
    EXPECT_EQ(a.apply(0, bidcode::None, 0), Error::WrongPhase);
}

} // namespace
