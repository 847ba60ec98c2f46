// Bots: always legal, deterministic, sensible in the textbook spots, and
// the deal sampler honours what the play revealed.
#include <gtest/gtest.h>

#include "coinche/rule_bot.h"
#include "coinche/sampler.h"
#include "coinche/search_bot.h"
#include "coinche/self_play.h"
#include "test_cards.h"

using namespace coinche;
using namespace coinche::test;

namespace {

// Checks the bots on hand-built positions, the sampler and the deductions on seeded games, and
// then whole manches for legal, repeatable play. contextFor and trickOf build a position without a
// game: the trick is laid first, and the context derives the legal cards from it. The context
// keeps only the trick's address, so the trick must outlive it. The game tests bid a contract
// before playing, then compare what a seat's view rules out or requires with the hands sampled or
// really held.
PlayContext contextFor(const Trick& trick, int seat, CardSet hand, Trump trump, CardSet opponents,
                       int takerTeam) {
    PlayContext c;
    c.seat = seat;
    c.hand = hand;
    c.tables = &tablesFor(trump);
    c.trick = &trick;
    c.legal = legalCards(hand, trick, seat, *c.tables);
    c.takerTeam = takerTeam;
    c.opponentCards = opponents;
    c.othersCards = ~hand;
    return c;
}

// Lays the cards in seat order from the leader. An empty string gives a started trick with no card
// on it, which stands for a seat about to lead.
Trick trickOf(const char* played, int leader, Trump trump) {
    Trick trick;
    trick.start(leader);
    int seat = leader;
    for (Card c : cardList(played)) { trick.add(c, seat, tablesFor(trump)); seat = nextSeat(seat); }
    return trick;
}

TEST(EngineRulePlay, GivesPointsToAMasterPartnerWithoutTrumping) {
    // Partner (seat 2) leads the master ace of spades, opponent follows; seat 0 is void.
    const Trick trick = trickOf("AS 7S", 2, TrumpCoeur);
    // The opponents' king and queen cannot beat the ace in spades, so seat 0 gives its partner the
    // ten of diamonds, worth 10 points, and keeps its trumps and the worthless 8 of clubs.
    const Card choice = chooseRuleCard(contextFor(trick, 0, cards("JH 7H TD 8C"), TrumpCoeur,
                                                  cards("KS QS 9H 8H"), 0));
    EXPECT_EQ(choice, card("TD"));
}

TEST(EngineRulePlay, LastToPlayWinsCheaplyOrDiscardsLow) {
    const Trick opponentHolds = trickOf("KS 8S QS", 1, TrumpCoeur);
    // Both the ace and the ten beat the king, since the ten ranks above it outside trumps. Seat 0
    // plays last, so the cheaper ten is enough and the ace is kept.
    EXPECT_EQ(chooseRuleCard(contextFor(opponentHolds, 0, cards("AS TS 7D"), TrumpCoeur, 0, 1)), card("TS"));
    const Trick cannotWin = trickOf("AS 8S 7S", 1, SansAtout);  // opponent's ace holds
    EXPECT_EQ(chooseRuleCard(contextFor(cannotWin, 0, cards("KD 7C"), SansAtout, 0, 1)), card("7C"));
}

TEST(EngineRulePlay, TakerDrawsTrumpsWithTheMaster) {
    const Trick empty = trickOf("", 0, TrumpCoeur);
    // The ace of spades is a master here too, so the jack shows that the taker draws the
    // opponents' 8 and queen of trumps first.
    EXPECT_EQ(chooseRuleCard(contextFor(empty, 0, cards("JH 9H 7H AS 7D"), TrumpCoeur, cards("8H QH KS"), 0)),
              card("JH"));
    // Defence leads a side master rather than a trump.
    EXPECT_EQ(chooseRuleCard(contextFor(empty, 1, cards("JH AS 7D"), TrumpCoeur, cards("9H KS 8D"), 0)),
              card("AS"));
}

TEST(EngineRuleBid, StrengthFollowsTrumpsAndMasters) {
    EXPECT_GT(biddingStrength(cards("JH 9H AH 7H AS TS AD 7C"), TrumpCoeur),
              biddingStrength(cards("JH 9H 7C 8C 8S 7S 8D 7D"), TrumpCoeur));
    // Three side aces do not help: with a single trump the hand counts for nothing in that suit.
    EXPECT_EQ(biddingStrength(cards("JH AS AC AD 7S 7C 8D 9S"), TrumpCoeur), 0);  // one trump
    EXPECT_GT(biddingStrength(cards("AH TH AS TS AC AD 7C 8D"), SansAtout), 100);
    EXPECT_GT(defensiveStrength(cards("JH 9H 8H AS AC AD 7C 8D"), TrumpCoeur),
              defensiveStrength(cards("7S 8S 9S 7C 8C 9C 7D 8D"), TrumpCoeur));
}

TEST(EngineRuleBid, OpensStrongHandsAndPassesWeakOnes) {
    RuleBot bot;
    // Search seeds for a strong and a weak hand at the opening seat.
    int opened = 0, passed = 0;
    for (uint64_t seed = 1; seed < 200; ++seed) {
        Game game(Mode::Coinche, seed, 0);
        const SeatView view = viewFor(game, 0);
        const Bid bid = bot.chooseBid(view);
        int best = 0;
        // The best strength over all the trumps decides: from 80 up the bot must bid something,
        // below that it must pass.
        for (int t = 0; t < kTrumpCount; ++t) best = std::max(best, biddingStrength(view.hand, Trump(t)));
        if (best >= 80) { EXPECT_NE(bid.code, bidcode::Passe) << seed; ++opened; }
        if (best < 80) { EXPECT_EQ(bid.code, bidcode::Passe) << seed; ++passed; }
    }
    // Both counts must be positive, or the loop could succeed without ever testing one of the two
    // sides.
    EXPECT_GT(opened, 0);
    EXPECT_GT(passed, 0);
}

TEST(EngineSampler, HonoursVoidsAndKnownCards) {
    // Play one trick where seat 1 shows out of spades and does not trump.
    Game game(Mode::Coinche, 3, 0);
    ASSERT_EQ(game.applyBid(0, 1, 3), Error::None);
    for (int s : {1, 2, 3}) ASSERT_EQ(game.applyBid(s, bidcode::Passe, 0), Error::None);
    // Four cards complete the first trick, so the view is taken with seven cards left in each
    // hand.
    for (int i = 0; i < 4; ++i) {
        const int seat = game.currentSeat();
        ASSERT_EQ(game.playCard(seat, lowestCard(game.legalCards(seat))), Error::None);
    }
    const SeatView view = viewFor(game, game.currentSeat());
    Rng rng(1);
    for (int i = 0; i < 200; ++i) {
        CardSet hands[4];
        EXPECT_TRUE(sampleHands(view, rng, hands));
        // Starting from the played cards, each hand must add only new ones: 4 played and 4 times 7
        // held make the full deck of 32, with no card lost or dealt twice.
        CardSet all = view.state.played;
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(countOf(hands[s]), view.handCount[s]);
            EXPECT_EQ(hands[s] & view.cannotHold[s], 0u);
            // The sampled hand must contain the whole mustHold set, not merely overlap it.
            EXPECT_EQ(hands[s] & view.mustHold[s], view.mustHold[s]);
            EXPECT_EQ(all & hands[s], 0u);
            all |= hands[s];
        }
        EXPECT_EQ(all, kFullDeck);
        EXPECT_EQ(hands[view.seat], view.hand);
    }
}

TEST(EngineSampler, DeducesVoidsFromTheplay) {
    Game game(Mode::Coinche, 21, 0);
    ASSERT_EQ(game.applyBid(0, 1, 3), Error::None);  // 80 coeur
    for (int s : {1, 2, 3}) ASSERT_EQ(game.applyBid(s, bidcode::Passe, 0), Error::None);
    // Play random legal cards; check every deduction against the real hands.
    Rng rng(5);
    while (game.phase() == Phase::Playing) {
        // Before each card, all four views are compared with the real hands. A deduction may be
        // incomplete, but it must never rule out a card that a seat holds or require one it lacks.
        for (int viewer = 0; viewer < 4; ++viewer) {
            const SeatView view = viewFor(game, viewer);
            for (int s = 0; s < 4; ++s) {
                EXPECT_EQ(game.hand(s) & view.cannotHold[s], 0u);
                EXPECT_EQ(game.hand(s) & view.mustHold[s], view.mustHold[s]);
            }
        }
        const int seat = game.currentSeat();
        const CardSet legal = game.legalCards(seat);
        ASSERT_EQ(game.playCard(seat, nthCard(legal, rng.below(countOf(legal)))), Error::None);
    }
}

TEST(EngineSampler, RoiOrDameWithoutBeloteDeniesTheOther) {
    // Belote is announced with the first of roi and dame of trump its holder
    // plays: either one played silently shows its player never had the other.
    int denials = 0;
    for (Mode mode : {Mode::Coinche, Mode::Belote}) {
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            Game game(mode, seed, 0);
            // Seat 0 takes (80 coeur, or the turned-up suit), the others pass.
            const int suit = mode == Mode::Coinche ? 3 : wireSuitOf(*game.turnedCard());
            ASSERT_EQ(game.applyBid(0, mode == Mode::Coinche ? 1 : bidcode::Prendre, suit), Error::None);
            // In belote, taking ends the bidding at once and the loop does not run; in coinche the
            // three passes are needed to close the auction.
            for (int s = 1; s < 4 && game.phase() == Phase::Bidding; ++s) {
                ASSERT_EQ(game.applyBid(s, bidcode::Passe, 0), Error::None);
            }
            ASSERT_EQ(game.phase(), Phase::Playing);
            // The cast relies on the plain trumps being numbered like the suits. It holds here
            // because seat 0 names a plain suit in both modes.
            const Suit trump = Suit(game.contract().trump);
            const Card king = makeCard(trump, King), queen = makeCard(trump, Queen);
            Rng rng(seed);
            while (game.phase() == Phase::Playing) {
                const int seat = game.currentSeat();
                const CardSet legal = game.legalCards(seat);
                const Card played = nthCard(legal, rng.below(countOf(legal)));
                ASSERT_EQ(game.playCard(seat, played), Error::None);
                // The last card ends the phase, so the checks below run only while cards remain to
                // be played.
                if (game.phase() != Phase::Playing) break;
                // The holder is read after the card is played: an announcement made with this king
                // or queen already names the seat, and the play is then not silent.
                const bool silent = (played == king || played == queen) && game.beloteHolder() != seat;
                for (int viewer = 0; viewer < 4; ++viewer) {
                    const SeatView view = viewFor(game, viewer);
                    for (int s = 0; s < 4; ++s) EXPECT_EQ(game.hand(s) & view.cannotHold[s], 0u);
                    if (silent && viewer != seat) {
                        EXPECT_TRUE(contains(view.cannotHold[seat], played == king ? queen : king))
                            << "seed " << seed << " seat " << seat;
                        // Three viewers check each silent play, but only the next seat adds to the
                        // count, so one play counts once.
                        denials += viewer == nextSeat(seat);
                    }
                }
            }
        }
    }
    // Guards against a run in which hardly any silent king or queen came up and the check above
    // proved little.
    EXPECT_GT(denials, 5);
}

TEST(EngineBots, AlwaysLegalAndDeterministic) {
    for (Mode mode : {Mode::Coinche, Mode::Belote}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            std::vector<Card> firstRun;
            // The first run records the cards; the second, with fresh bots built from the same
            // seeds, must repeat them one by one.
            for (int run = 0; run < 2; ++run) {
                Game game(mode, seed);
                RuleBot rule0, rule2;
                SearchBot search1(seed, 8), search3(seed + 1, 8);
                Bot* bots[4] = {&rule0, &search1, &rule2, &search3};
                // The same bots play both manches, so anything they carry over from the first must
                // be repeatable too.
                for (int manche = 0; manche < 2 && game.phase() != Phase::GameOver; ++manche) {
                    if (game.phase() == Phase::MancheOver) game.nextManche();
                    const SelfPlayResult result = playManche(game, bots);
                    ASSERT_NE(result, SelfPlayResult::IllegalMove);
                    ASSERT_NE(result, SelfPlayResult::NoContract);
                    // The else belongs to the inner if. The pointer difference gives the card's
                    // place in this manche's history, and 32 is added for a manche already played:
                    // the third card of the second manche is compared with firstRun[34].
                    for (const PlayRecord& p : game.playHistory())
                        if (run == 0) firstRun.push_back(p.card);
                        else EXPECT_EQ(p.card, firstRun[&p - &game.playHistory()[0] + 32 * manche]);
                }
            }
        }
    }
}

} // namespace
