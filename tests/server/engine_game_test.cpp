// Whole manches through the Game interface: dealing, refusals, events and
// invariants over many random games.
#include <gtest/gtest.h>

#include "coinche/game.h"
#include "coinche/self_play.h"
#include "test_cards.h"

using namespace coinche;
using namespace coinche::test;

namespace {

// Bids at random among everything legal (coinche, surcoinche, capot and
// générale included) so that the invariants see every kind of contract.
class ChaoticBot final : public Bot {
public:
    // The generator is the bot's only state, so the same seed and the same sequence of views lead
    // to the same choices.
    explicit ChaoticBot(uint64_t seed) : rng_(seed) {}
    Bid chooseBid(const SeatView& view) override {
        const BidList& bids = view.legalBids;
        // Two times in three the bot takes the pass on offer: Passe in coinche, None in belote.
        // When neither is in the list, the loop finds nothing and the draw below decides.
        if (rng_.below(3) != 0) {
            for (const Bid& bid : bids)
                if (bid.code == bidcode::Passe || bid.code == bidcode::None) return bid;
        }
        // A pass can come out of this draw too, so passes are more frequent than two in three. The
        // list must not be empty, since the index is drawn below its size.
        return bids[rng_.below(int(bids.size()))];
    }
    // BeloteEventsAndGameEnd drives its auctions through chooseBid alone, so this answer plays no
    // part there.
    bool wantsToCoinche(const SeatView&) override { return rng_.below(6) == 0; }
    Card chooseCard(const SeatView& view) override {
        return nthCard(view.legalCards, rng_.below(countOf(view.legalCards)));
    }

private:
    Rng rng_;
};

// Holds only once all 32 cards are dealt, so not during a belote auction, where four hands of 5
// leave 12 cards out. Each hand is tested against the union of the earlier ones, which is enough
// to prove the four hands disjoint.
void expectPartition(const Game& game) {
    CardSet all = 0;
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(all & game.hand(s), 0u);
        all |= game.hand(s);
    }
    EXPECT_EQ(all | game.play().played, kFullDeck);
}

// Seeds 42 and 43 may by chance give one seat the same hand, so the difference is accumulated over
// the four seats and checked once per mode.
TEST(EngineGame, DealIsReproducibleFromTheSeed) {
    for (Mode mode : {Mode::Coinche, Mode::Belote}) {
        Game a(mode, 42), b(mode, 42), c(mode, 43);
        bool differs = false;
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(a.hand(s), b.hand(s));
            differs |= a.hand(s) != c.hand(s);
            // Belote deals 5 cards before the auction; the rest come with the completion deal once
            // someone takes.
            EXPECT_EQ(countOf(a.hand(s)), mode == Mode::Coinche ? 8 : 5);
        }
        EXPECT_TRUE(differs);
    }
    // The third argument is the seat that speaks first, and the dealer is the seat before it:
    // first player 2 means dealer 1.
    Game coinche(Mode::Coinche, 7, 2);
    expectPartition(coinche);
    EXPECT_EQ(coinche.dealer(), 1);
    EXPECT_EQ(coinche.currentSeat(), 2);
    EXPECT_FALSE(coinche.turnedCard());
}

TEST(EngineGame, BeloteCompletionDealGivesTheTurnedCardToTheTaker) {
    Game game(Mode::Belote, 5, 1);
    const Card turned = *game.turnedCard();
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(contains(game.hand(s), turned));
    // In belote None is the code for declining, where coinche uses Passe. Seat 1 declines so that
    // the taker, seat 2, is not also the seat that leads.
    ASSERT_EQ(game.applyBid(1, bidcode::None, 0), Error::None);
    ASSERT_EQ(game.applyBid(2, bidcode::Prendre, wireSuitOf(turned)), Error::None);
    ASSERT_EQ(game.phase(), Phase::Playing);
    EXPECT_TRUE(contains(game.hand(2), turned));
    // The taker goes from 5 to 8 with the turned card and two more, the other seats with three
    // more.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(countOf(game.hand(s)), 8);
    // The cast relies on the suit trumps having the same numbers as the suits.
    EXPECT_EQ(game.contract().trump, Trump(suitOf(turned)));
    EXPECT_EQ(game.events()[0].kind, Event::CompletionDeal);
    EXPECT_EQ(game.currentSeat(), 1);  // left of the dealer leads
    expectPartition(game);
}

TEST(EngineGame, AllPassRedealsWithTheNextDealer) {
    Game coinche(Mode::Coinche, 9, 0);
    // A copy of the hand, kept to compare with the one dealt after the four passes.
    const CardSet before = coinche.hand(0);
    // The fourth pass closes the auction and deals again within the same call, so the Redeal event
    // is read right after it and the phase is still Bidding.
    for (int s = 0; s < 4; ++s) ASSERT_EQ(coinche.applyBid(s, bidcode::Passe, 0), Error::None);
    EXPECT_EQ(coinche.events()[0].kind, Event::Redeal);
    EXPECT_EQ(coinche.firstPlayer(), 1);
    EXPECT_EQ(coinche.dealer(), 0);
    EXPECT_EQ(coinche.phase(), Phase::Bidding);
    EXPECT_NE(coinche.hand(0), before);
    EXPECT_TRUE(coinche.bidHistory().empty());

    Game belote(Mode::Belote, 9, 3);
    // Belote has two rounds of bidding, hence eight refusals, from seats 3, 0, 1, 2 and the same
    // again. The next first player wraps from 3 to 0 and the round count is back at 1.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(belote.applyBid((3 + i) % 4, bidcode::None, 0), Error::None);
    EXPECT_EQ(belote.firstPlayer(), 0);
    EXPECT_EQ(belote.beloteRound(), 1);
}

// A fixed deal: seat 0 takes 80 coeur, then every kind of illegal card.
TEST(EngineGame, RefusesIllegalCardsWithTheReason) {
    Game game(Mode::Coinche, 11, 0);
    // The card does come from seat 0's hand, so the phase is the one thing wrong with this call.
    EXPECT_EQ(game.playCard(0, lowestCard(game.hand(0))), Error::WrongPhase);
    // Code 1 is 80 points and wire suit 3 is hearts.
    ASSERT_EQ(game.applyBid(0, 1, 3), Error::None);
    for (int s : {1, 2, 3}) ASSERT_EQ(game.applyBid(s, bidcode::Passe, 0), Error::None);
    ASSERT_EQ(game.phase(), Phase::Playing);
    EXPECT_EQ(game.applyBid(1, bidcode::Passe, 0), Error::WrongPhase);
    // Seat 0 has the lead. A refusal must leave the game as it was, because the calls that follow
    // still count on seat 0 being on turn with its hand intact.
    EXPECT_EQ(game.playCard(1, lowestCard(game.hand(1))), Error::NotYourTurn);
    EXPECT_EQ(game.playCard(0, lowestCard(game.hand(1))), Error::CardNotInHand);
    // The three-argument form takes a wire rank and suit: 15 is past the highest rank and 9 is no
    // suit. The two-argument form takes a card index, and 40 is beyond the 32 cards.
    EXPECT_EQ(game.playCard(0, 15, 3), Error::InvalidCard);
    EXPECT_EQ(game.playCard(0, 11, 9), Error::InvalidCard);
    EXPECT_EQ(game.playCard(0, Card(40)), Error::InvalidCard);
    EXPECT_EQ(game.playCard(7, lowestCard(game.hand(0))), Error::InvalidSeat);
    // A seat that is not on turn gets an empty set, not a preview of what it could play.
    EXPECT_EQ(game.legalCards(1), 0u);

    // Find a lead after which seat 1 holds the led suit and something else.
    for (CardSet leads = game.hand(0); leads; ) {
        const Card lead = popLowest(leads);
        const CardSet follow = game.hand(1) & suitMask(suitOf(lead));
        const CardSet other = game.hand(1) & ~follow;
        // Without a card of the led suit seat 1 would not have to follow, and without another card
        // there would be no wrong one to offer.
        if (!follow || !other) continue;
        ASSERT_EQ(game.playCard(0, lead), Error::None);
        EXPECT_EQ(game.legalCards(1) & other, 0u);
        const Error e = game.playCard(1, lowestCard(other));
        EXPECT_TRUE(e == Error::MustFollowSuit) << errorMessage(e);
        // One trick is enough, and the lead has now been played, so the remaining candidates no
        // longer apply to this state.
        return;
    }
    // Reached only when no lead qualifies. If the deal for this seed ever changes, the test may
    // skip here instead of failing.
    GTEST_SKIP() << "deal has no such lead";
}

// Invariants over many random games with random contracts.
TEST(EngineGame, RandomGamesKeepTheInvariants) {
    // These counters are checked after the loop: the invariants prove little about a trump mode, a
    // coinche or a belote that never came up.
    int contracts[kTrumpCount] = {};
    int coinched = 0, belotes = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        const Mode mode = seed % 3 == 0 ? Mode::Belote : Mode::Coinche;
        Game game(mode, seed, int(seed % 4));
        // Multiplying by 4 keeps the bot seeds apart from one game to the next: game 1 uses 4 to
        // 7, game 2 uses 8 to 11.
        ChaoticBot b0(seed * 4), b1(seed * 4 + 1), b2(seed * 4 + 2), b3(seed * 4 + 3);
        Bot* bots[4] = {&b0, &b1, &b2, &b3};
        for (int manche = 0; manche < 3 && game.phase() != Phase::GameOver; ++manche) {
            if (game.phase() == Phase::MancheOver) {
                ASSERT_EQ(game.nextManche(), Error::None);
            }
            // Read after nextManche and before the play, so that the change in each total can be
            // compared with the score of this manche alone.
            const int before[2] = {game.total(0), game.total(1)};
            const SelfPlayResult result = playManche(game, bots);
            // These two are fatal because the checks below read a contract and a finished manche.
            ASSERT_NE(result, SelfPlayResult::IllegalMove) << "seed " << seed;
            ASSERT_NE(result, SelfPlayResult::NoContract) << "seed " << seed;

            const PlayState& play = game.play();
            EXPECT_EQ(play.tricksDone, 8);
            EXPECT_EQ(play.played, kFullDeck);
            EXPECT_EQ(game.playHistory().size(), 32u);
            CardSet seen = 0;
            for (const PlayRecord& p : game.playHistory()) {
                EXPECT_FALSE(contains(seen, p.card));
                seen |= bitOf(p.card);
            }
            // The cards are worth 152 and the last trick adds 10. These are the raw points, so the
            // sum holds for a capot too.
            EXPECT_EQ(play.points[0] + play.points[1], 162);
            EXPECT_EQ(play.tricksOfTeam(0) + play.tricksOfTeam(1), 8);

            const MancheResult& r = game.lastManche();
            const Contract& contract = game.contract();
            ++contracts[contract.trump];
            coinched += contract.coincher >= 0;
            const int belote = game.beloteHolder() >= 0 ? 20 : 0;
            belotes += belote > 0;
            EXPECT_EQ(r.belote[0] + r.belote[1], belote);
            if (!isSuitTrump(contract.trump)) { EXPECT_EQ(belote, 0); }
            EXPECT_EQ(game.total(0) - before[0], r.score[0]);
            EXPECT_EQ(game.total(1) - before[1], r.score[1]);
            // With a capot the side that took every trick counts 250 in place of 162, so the sum
            // is checked for ordinary manches only.
            if (r.capotTeam < 0) { EXPECT_EQ(r.trickPoints[0] + r.trickPoints[1], 162); }
            // Belote has no stake to add, so the sum is the same whether the taker succeeds or
            // falls: 82 + 80, or 0 + 162, plus 20 when someone holds the belote.
            if (mode == Mode::Belote && r.capotTeam < 0) {
                EXPECT_EQ(r.score[0] + r.score[1], 162 + belote);
            }
            // A made contract adds its stake times the multiplier to the trick points. For 80
            // coinched without belote, the two scores add up to 162 + 80 x 2 = 322.
            if (mode == Mode::Coinche && r.contractMade) {
                EXPECT_EQ(r.score[0] + r.score[1], r.trickPoints[0] + r.trickPoints[1] + belote +
                                                       contractPoints(contract.code) * contract.multiplier());
            }
        }
    }
    for (int t = 0; t < kTrumpCount; ++t) EXPECT_GT(contracts[t], 0) << "trump " << t;
    EXPECT_GT(coinched, 0);
    EXPECT_GT(belotes, 0);
}

// Belote and rebelote are announced by the holder, once each, in suit
// contracts only; a full game ends past its target.
TEST(EngineGame, BeloteEventsAndGameEnd) {
    for (Mode mode : {Mode::Coinche, Mode::Belote}) {
        Game game(mode, 77);
        ChaoticBot b0(1), b1(2), b2(3), b3(4);
        Bot* bots[4] = {&b0, &b1, &b2, &b3};
        int manches = 0;
        bool sawGameEnd = false;
        // The limit of 200 keeps a game that never ends from hanging the test; the phase check
        // after the loop then fails.
        while (game.phase() != Phase::GameOver && manches < 200) {
            if (game.phase() == Phase::MancheOver) game.nextManche();
            int belote = 0, rebelote = 0;
            // The auction and the play are driven by hand, not through playManche, so that the
            // events can be read after every card. If everyone passes, the phase stays Bidding and
            // this loop carries on with the new deal.
            while (game.phase() == Phase::Bidding) {
                const int seat = game.currentSeat();
                const Bid bid = bots[seat]->chooseBid(viewFor(game, seat));
                ASSERT_EQ(game.applyBid(seat, bid.code, bid.suit), Error::None);
            }
            while (game.phase() == Phase::Playing) {
                const int seat = game.currentSeat();
                ASSERT_EQ(game.playCard(seat, bots[seat]->chooseCard(viewFor(game, seat))), Error::None);
                // The list covers the last accepted action only. If it kept older events, the
                // counts below would go past one.
                for (const Event& e : game.events()) {
                    // The rebelote count must still be zero here, which fixes the order of the two
                    // announcements.
                    if (e.kind == Event::Belote) { EXPECT_EQ(e.seat, game.beloteHolder()); EXPECT_EQ(rebelote, 0); ++belote; }
                    if (e.kind == Event::Rebelote) { EXPECT_EQ(e.seat, game.beloteHolder()); ++rebelote; }
                    if (e.kind == Event::GameEnd) sawGameEnd = true;
                }
            }
            // The holder is still known after the last card, and is negative when no seat has the
            // belote.
            const int expected = game.beloteHolder() >= 0 ? 1 : 0;
            EXPECT_EQ(belote, expected);
            EXPECT_EQ(rebelote, expected);
            ++manches;
        }
        ASSERT_EQ(game.phase(), Phase::GameOver);
        EXPECT_TRUE(sawGameEnd);
        const int w = game.winningTeam();
        EXPECT_GE(game.total(w), game.targetScore());
        // Strictly greater: a finished game has no tie at the top.
        EXPECT_GT(game.total(w), game.total(1 - w));
        EXPECT_EQ(game.nextManche(), Error::WrongPhase);
        EXPECT_EQ(game.currentSeat(), -1);
    }
}

} // namespace
