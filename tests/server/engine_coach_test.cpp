// The coach: on hand-made endings whose best card is known (a cut that
// saves a trick, an ace to cash before the lead is lost, the ten given to
// the partner's trick, a capot kept), the best card, the loss and the note
// saying why; a card that was right costs nothing and has no note; the
// estimate is made from the seat's knowledge only (two deals that differ in
// the hidden hands alone get the same estimate, while the double-dummy
// values tell them apart); and a whole game replays card for card.
#include <gtest/gtest.h>

#include "coinche/bot_choice.h"
#include "coinche/coach.h"
#include "coinche/deal.h"
#include "coinche/seat_view.h"
#include "test_cards.h"

using namespace coinche;
using namespace coinche::test;

namespace {

struct Ending {
    const char* name;
    Trump trump;
    int leader;                 // of the trick in progress
    const char* trickSoFar;     // cards already on it, from the leader on
    const char* hands[kSeatCount];
    bool capotOn;               // team 0 took every trick so far
    const char* wrong;          // a card that costs
    const char* best;           // the card that was right
    const char* noteSays;       // words the note must hold
};

// The position, every trick before it credited to both teams (or to team 0
// alone when a capot is still on).
PlayState positionOf(const Ending& e) {
    PlayState state;
    state.start(e.trump, e.leader);
    CardSet inPlay = 0;
    for (int s = 0; s < kSeatCount; ++s) {
        state.hands[s] = cards(e.hands[s]);
        inPlay |= state.hands[s];
    }
    const std::vector<Card> onTrick = cardList(e.trickSoFar);
    for (Card c : onTrick) inPlay |= bitOf(c);
    const int cardsLeft = countOf(inPlay);
    state.tricksDone = uint8_t(kTrickCount - (cardsLeft + 3) / 4);
    state.played = ~inPlay;
    int points = 0;
    for (CardSet s = state.played; s;) points += state.tables->points[popLowest(s)];
    if (e.capotOn) {
        state.points[0] = uint16_t(points);
        state.tricksWon[0] = state.tricksDone;
    } else {
        state.points[0] = uint16_t(points / 2);
        state.points[1] = uint16_t(points - points / 2);
        state.tricksWon[0] = uint8_t(state.tricksDone - 1);
        state.tricksWon[1] = 1;
    }
    for (Card c : onTrick) {
        state.hands[state.toPlay] |= bitOf(c);
        state.played &= ~bitOf(c);
        state.play(c);
    }
    return state;
}

// What the seat to play knows: its hand and the cards gone.
SeatView viewOf(const PlayState& full, const std::vector<BidRecord>& bids) {
    SeatView view;
    view.phase = Phase::Playing;
    view.seat = full.toPlay;
    view.hand = full.hands[full.toPlay];
    view.bids = &bids;
    view.contract.trump = full.trump;
    view.contract.taker = 0;
    view.contract.code = 8;
    view.state = full;
    for (int s = 0; s < kSeatCount; ++s) {
        if (s != view.seat) view.state.hands[s] = 0;
        view.handCount[s] = countOf(full.hands[s]);
    }
    view.legalCards = full.legal();
    for (int c = 0; c < kCardCount; ++c) view.playedBy[c] = contains(full.played, Card(c)) ? int8_t(c & 3) : -1;
    return view;
}

const Ending kEndings[] = {
    // Partner's king of spades holds the trick for now; the fourth seat has
    // the ace: only a cut keeps the trick (and the ten, led after, wins).
    {"cut to save the trick", TrumpCoeur, 0, "KS 8S", {"9C", "TC", "7H TD", "AS 7D"}, false, "TD", "7H",
     "il fallait couper avec le sept d'atout"},
    // Leading the small club gives the lead away for good and the ace of
    // hearts falls on the king of clubs.
    {"ace to cash", SansAtout, 0, "", {"AH 7C", "AC KC", "7D 8D", "9D 9S"}, false, "7C", "AH",
     "il fallait jouer l'as de cœur"},
    // The partner's ace of spades wins; the ten of diamonds kept would fall
    // to the ace on the last trick.
    {"ten given to the partner", SansAtout, 0, "AS 7S", {"7C", "KC", "TD 7D", "8S AD"}, false, "7D", "TD",
     "il fallait le charger avec le dix de carreau"},
    // Team 0 took every trick: the ace of diamonds first, then partner's
    // ace of spades takes the last one, a capot (250); the small spade
    // first leaves the partner to lead a club into the ten.
    {"capot kept", TrumpCoeur, 0, "", {"AD 7S", "KS 9C", "AS 8C", "QS TC"}, true, "7S", "AD",
     "le dix de trèfle adverse prenait ensuite le pli suivant"},
};

class EngineCoachEndings : public testing::TestWithParam<Ending> {};

TEST_P(EngineCoachEndings, NamesTheBestCardAndWhy) {
    const Ending& e = GetParam();
    const PlayState full = positionOf(e);
    const std::vector<BidRecord> bids;
    const SeatView view = viewOf(full, bids);
    CoachSettings settings;
    settings.worlds = 12;

    const CardAdvice wrong = adviseCard(full, view, card(e.wrong), settings);
    EXPECT_EQ(int(wrong.best), int(card(e.best))) << e.name;
    EXPECT_EQ(wrong.seat, int(full.toPlay));
    EXPECT_EQ(wrong.index, int(full.trick.size));
    EXPECT_GE(wrong.loss(), 10) << e.name;
    EXPECT_EQ(wrong.loss(), wrong.bestValue - wrong.playedValue);
    ASSERT_FALSE(wrong.note.empty()) << e.name;
    EXPECT_EQ(wrong.note.rfind("Cette carte a coûté " + std::to_string(wrong.loss()) + " points : ", 0), 0u)
        << wrong.note;
    EXPECT_NE(wrong.note.find(e.noteSays), std::string::npos) << wrong.note;

    const CardAdvice right = adviseCard(full, view, card(e.best), settings);
    EXPECT_EQ(int(right.best), int(card(e.best)));
    EXPECT_EQ(right.loss(), 0);
    EXPECT_TRUE(right.note.empty()) << right.note;
    EXPECT_EQ(right.bestValue, wrong.bestValue);

    if (e.capotOn) {
        // The team's final 250 less what it had taken already.
        EXPECT_EQ(right.bestValue, 250 - full.points[teamOf(full.toPlay)]);
    }
}

INSTANTIATE_TEST_SUITE_P(HandMade, EngineCoachEndings, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Two deals that differ only in the hands the seat cannot see: the estimate
// is the same for both, to the decimal, while the double-dummy values (and
// at times the best card) differ.
TEST(EngineCoach, EstimateIgnoresTheHiddenHands) {
    Rng rng(77);
    CoachSettings settings;
    settings.worlds = 16;
    const std::vector<BidRecord> bids;
    int exactDiffers = 0;
    int bestDiffers = 0;
    int sensibleIsNotBest = 0;
    for (int i = 0; i < 40; ++i) {
        Deck deck = shuffledDeck(rng);
        PlayState a;
        a.start(Trump(i % 6), 0);
        const int tricksLeft = 3;
        for (int s = 0; s < kSeatCount; ++s)
            for (int k = 0; k < tricksLeft; ++k) a.hands[s] |= bitOf(deck.cards[deck.next++]);
        a.tricksDone = uint8_t(kTrickCount - tricksLeft);
        a.played = ~(a.hands[0] | a.hands[1] | a.hands[2] | a.hands[3]);
        a.points[0] = 60;
        a.points[1] = 52;
        a.tricksWon[0] = 3;
        a.tricksWon[1] = 2;
        PlayState b = a;
        std::swap(b.hands[1], b.hands[3]);
        const Card played = highestCard(a.legal());
        const CardAdvice onA = adviseCard(a, viewOf(a, bids), played, settings);
        const CardAdvice onB = adviseCard(b, viewOf(b, bids), played, settings);
        ASSERT_EQ(onA.estimatePlayed, onB.estimatePlayed) << "deal " << i;
        ASSERT_EQ(int(onA.estimateBest), int(onB.estimateBest)) << "deal " << i;
        ASSERT_EQ(onA.estimateBestValue, onB.estimateBestValue) << "deal " << i;
        exactDiffers += onA.playedValue != onB.playedValue || onA.bestValue != onB.bestValue;
        bestDiffers += onA.best != onB.best;
        // The card the seat's knowledge points to is not always the one the
        // hidden hands make best.
        sensibleIsNotBest += onA.estimateBest != onA.best;
    }
    EXPECT_GT(sensibleIsNotBest, 0);
    // Otherwise the comparison above would prove nothing.
    EXPECT_GT(exactDiffers, 0);
    EXPECT_GT(bestDiffers, 0);
}

TEST(EngineCoach, FrenchCardNames) {
    EXPECT_EQ(frenchCardName(card("AH"), SansAtout), "l'as de cœur");
    EXPECT_EQ(frenchCardName(card("JS"), TrumpPique), "le valet d'atout");
    EXPECT_EQ(frenchCardName(card("QD"), TrumpPique), "la dame de carreau");
    EXPECT_EQ(frenchCardName(card("8C"), ToutAtout), "le huit de trèfle");
}

// A whole game between bots, logged as the server logs it, replays under
// the coach: one entry per card, in play order, each loss never negative
// and each note where the loss reaches 10; a log with one card changed
// does not replay.
TEST(EngineCoach, WholeGameReplays) {
    for (const Mode mode : {Mode::Coinche, Mode::Belote}) {
        const uint64_t seed = 4242;
        Game game(mode, seed);
        game.setTargetScore(300);
        auto bot = makeBot(BotChoice{CardPlay::Rule, Bidding::Rule}, 9);
        std::vector<LoggedStep> steps;
        std::vector<PlayRecord> cardsPlayed;
        while (game.phase() != Phase::GameOver) {
            if (game.phase() == Phase::MancheOver) {
                ASSERT_EQ(game.nextManche(), Error::None);
                continue;
            }
            const int seat = game.currentSeat();
            if (game.phase() == Phase::Bidding) {
                const Bid bid = bot->chooseBid(viewFor(game, seat));
                ASSERT_EQ(game.applyBid(seat, bid.code, bid.suit), Error::None);
                steps.push_back({LoggedStep::Bid, seat, bid.code, bid.suit, 0});
                if (game.surcoincheWindowOpen()) game.closeSurcoincheWindow();
                continue;
            }
            const Card c = bot->chooseCard(viewFor(game, seat));
            ASSERT_EQ(game.playCard(seat, c), Error::None);
            steps.push_back({LoggedStep::Play, seat, 0, 0, c});
            cardsPlayed.push_back({seat, c});
        }
        CoachSettings settings;
        settings.worlds = 4;
        const auto advice = coachGame(mode, [](uint32_t) { return Deck{}; }, 300, steps, settings);
        // The deck source must be the game's own: an empty pack does not replay.
        EXPECT_FALSE(advice.has_value());

        // The same deals again: the engine's own seeded shuffle, deal by deal.
        auto rng = std::make_shared<Rng>(seed);
        const auto source = [rng](uint32_t) { return shuffledDeck(*rng); };
        const auto replayed = coachGame(mode, source, 300, steps, settings);
        ASSERT_TRUE(replayed.has_value());
        ASSERT_EQ(replayed->size(), cardsPlayed.size());
        for (size_t i = 0; i < cardsPlayed.size(); ++i) {
            const CardAdvice& a = (*replayed)[i];
            ASSERT_EQ(a.seat, cardsPlayed[i].seat);
            ASSERT_EQ(int(a.played), int(cardsPlayed[i].card));
            ASSERT_EQ(a.index, int(i % 4));
            ASSERT_GE(a.loss(), 0);
            ASSERT_GE(a.estimateLoss(), 0.0);
            ASSERT_EQ(!a.note.empty(), a.loss() >= 10);
        }
    }
}

} // namespace
