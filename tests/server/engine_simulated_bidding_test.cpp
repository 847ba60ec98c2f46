// Bidding by simulation: bids a hand that makes its contract, passes one
// that cannot, coinches a contract the hand defeats, takes in belote with
// the trumps; always legal and the same auction for the same seed.
#include <gtest/gtest.h>

#include "coinche/auction.h"
#include "coinche/double_dummy_bot.h"
#include "coinche/self_play.h"
#include "test_cards.h"

using namespace coinche;
using namespace coinche::test;

namespace {

// SeatView holds a pointer to the bid history, so the records live here beside the view. Each test
// sets view.bids after coincheSpot has returned, because a pointer taken inside that function
// could refer to its own local copy.
struct AuctionSpot {
    std::vector<BidRecord> bids;
    SeatView view;
};

// Seat `seat` to speak in a coinche auction opened at seat 0 after `bids`.
AuctionSpot coincheSpot(CardSet hand, int seat, const std::vector<BidRecord>& bids) {
    AuctionSpot spot;
    spot.bids = bids;
    CoincheAuction auction;
    auction.start(0);
    // Replaying the bids through a real auction gives the view its contract and legal bids; a
    // refused bid fails the test but the replay goes on.
    for (const BidRecord& b : bids) EXPECT_EQ(auction.apply(b.seat, b.bid.code, b.bid.suit), Error::None);
    SeatView& v = spot.view;
    v.mode = Mode::Coinche;
    v.seat = seat;
    v.hand = hand;
    v.contract = auction.contract();
    v.legalBids = auction.legalBids(seat);
    // -1 rather than 0, since 0 is a seat number and nothing has been played yet.
    for (auto& by : v.playedBy) by = -1;
    return spot;
}

TEST(EngineSimulatedBidding, BidsStrongHandsAndPassesHopelessOnes) {
    const struct {
        const char* hand;
        bool bids;
        int suit;  // wire suit expected when bidding
    } cases[] = {
        {"JH 9H AH TH KH QH AS AC", true, 3},
        {"JS 9S AS TS 8S 7D 8D 7C", true, 6},
        {"7H 8C 7D 8S 7C 8D 7S 9C", false, 0},
        {"7H 8H 9C 8D 7S QC 8S 9D", false, 0},
    };
    // The first hand holds six hearts and two outside aces, the second five spades with jack,
    // nine, ace and ten. The last two have nothing above a nine and a queen respectively, so no
    // suit is worth naming.
    for (const auto& c : cases) {
        AuctionSpot spot = coincheSpot(cards(c.hand), 0, {});
        spot.view.bids = &spot.bids;
        SimulatedBidder bidder(7);
        const Bid bid = bidder.chooseBid(spot.view);
        if (c.bids) {
            // The level is left open from First to Capot, so a change in how high the bidder goes
            // does not break the test; the suit is fixed.
            EXPECT_GE(bid.code, bidcode::First) << c.hand;
            EXPECT_LE(bid.code, bidcode::Capot) << c.hand;
            EXPECT_EQ(bid.suit, c.suit) << c.hand;
        } else {
            EXPECT_EQ(bid.code, bidcode::Passe) << c.hand;
        }
    }
}

TEST(EngineSimulatedBidding, CoinchesAContractTheHandDefeats) {
    // Seat 0 bid 160 in coeur; seat 1 holds the valet, 9, ace and 10 of coeur.
    AuctionSpot strong = coincheSpot(cards("JH 9H AH TH AS TS AC TC"), 1, {{0, {9, 3}}});
    strong.view.bids = &strong.bids;
    SimulatedBidder bidder(3);
    EXPECT_TRUE(bidder.wantsToCoinche(strong.view));
    // The same bid against a hand with nothing in it.
    AuctionSpot weak = coincheSpot(cards("7S 8S 7C 8C 9C 7D 8D 9D"), 1, {{0, {1, 3}}});
    weak.view.bids = &weak.bids;
    // No heart and nothing above a nine: this hand has no trick to set against a coeur contract.
    EXPECT_FALSE(bidder.wantsToCoinche(weak.view));
}

TEST(EngineSimulatedBidding, TakesInBeloteWithTheTrumps) {
    const struct {
        const char* hand;
        const char* turned;
        bool takes;
    } cases[] = {
        {"9H AH TH AS AC", "JH", true},
        {"7C 8D 7S 8S 9D", "7H", false},
    };
    for (const auto& c : cases) {
        BeloteAuction auction;
        auction.start(0, card(c.turned));
        std::vector<BidRecord> bids;
        SeatView v;
        v.mode = Mode::Belote;
        v.seat = 0;
        v.hand = cards(c.hand);
        v.turned = card(c.turned);
        v.bids = &bids;
        v.legalBids = auction.legalBids(0);
        for (auto& by : v.playedBy) by = -1;
        SimulatedBidder bidder(5);
        const Bid bid = bidder.chooseBid(v);
        // Declining in belote is bidcode::None, where the coinche test above expects
        // bidcode::Passe. A take has to name the suit of the turned card.
        EXPECT_EQ(bid.code, c.takes ? bidcode::Prendre : bidcode::None) << c.hand;
        if (c.takes) {
            EXPECT_EQ(bid.suit, wireSuitOf(card(c.turned))) << c.hand;
        }
    }
}

TEST(EngineSimulatedBidding, AlwaysLegalAndDeterministic) {
    for (Mode mode : {Mode::Coinche, Mode::Belote}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            std::vector<BidRecord> firstRun;
            for (int run = 0; run < 2; ++run) {
                Game game(mode, seed);
                // Game and bots are rebuilt for each run, so the second starts from the same state
                // as the first. The simulating bots sit at seats 0 and 1, on opposite teams.
                DoubleDummyBot sim0(seed, 2, 3, true), sim1(seed + 1, 2, 3, true);
                RuleBot rule2, rule3;
                Bot* bots[4] = {&sim0, &sim1, &rule2, &rule3};
                const SelfPlayResult result = playManche(game, bots);
                ASSERT_NE(result, SelfPlayResult::IllegalMove);
                const std::vector<BidRecord>& bids = game.bidHistory();
                if (run == 0) { firstRun = bids; continue; }
                // The sizes must match first, since the loop below indexes both histories with one
                // counter.
                ASSERT_EQ(bids.size(), firstRun.size()) << "seed " << seed;
                for (size_t i = 0; i < bids.size(); ++i) EXPECT_EQ(bids[i].bid, firstRun[i].bid) << "seed " << seed;
            }
        }
    }
}

} // namespace
