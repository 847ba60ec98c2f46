// Bots chosen by name: the names the settings use, every choice playing
// legal manches, and decisions taken on several threads at once matching
// those taken on one (the server decides on worker threads).
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "coinche/bot_choice.h"
#include "coinche/rule_bot.h"
#include "coinche/seat_view.h"
#include "coinche/self_play.h"

using namespace coinche;

namespace {

TEST(EngineBotChoice, NamesAndDefaults) {
    for (CardPlay play : {CardPlay::Rule, CardPlay::Search, CardPlay::DoubleDummy})
        EXPECT_EQ(cardPlayNamed(nameOf(play)), play);
    for (Bidding bidding : {Bidding::Rule, Bidding::Simulation}) EXPECT_EQ(biddingNamed(nameOf(bidding)), bidding);
    EXPECT_EQ(cardPlayNamed("dd"), CardPlay::DoubleDummy);
    EXPECT_EQ(biddingNamed("simulation"), Bidding::Simulation);
    for (const char* unknown : {"", "DD", "random", "search:200", "ddsim"}) {
        EXPECT_FALSE(cardPlayNamed(unknown)) << unknown;
        EXPECT_FALSE(biddingNamed(unknown)) << unknown;
    }
    const BotChoice fallback;
    EXPECT_EQ(fallback.play, CardPlay::DoubleDummy);
    EXPECT_EQ(fallback.bidding, Bidding::Simulation);
}

// The three training strengths: their names, what each seats, and the
// server's own setting as the most any of them gets.
TEST(EngineBotChoice, TrainingLevels) {
    for (BotLevel level : {BotLevel::Beginner, BotLevel::Confirmed, BotLevel::Expert})
        EXPECT_EQ(botLevelNamed(nameOf(level)), level);
    for (const char* unknown : {"", "Expert", "facile", "dd"}) EXPECT_FALSE(botLevelNamed(unknown)) << unknown;
    struct Case { BotLevel level; BotChoice strongest; CardPlay play; Bidding bidding; };
    const BotChoice rules{CardPlay::Rule, Bidding::Rule};
    const Case cases[] = {
        {BotLevel::Beginner, BotChoice{}, CardPlay::Rule, Bidding::Rule},
        {BotLevel::Confirmed, BotChoice{}, CardPlay::Search, Bidding::Rule},
        {BotLevel::Expert, BotChoice{}, CardPlay::DoubleDummy, Bidding::Simulation},
        {BotLevel::Expert, rules, CardPlay::Rule, Bidding::Rule},
        {BotLevel::Expert, BotChoice{CardPlay::Search, Bidding::Simulation}, CardPlay::Search, Bidding::Simulation},
        {BotLevel::Confirmed, BotChoice{CardPlay::DoubleDummy, Bidding::Rule}, CardPlay::Search, Bidding::Rule},
    };
    for (const Case& c : cases) {
        const BotChoice got = capped(choiceFor(c.level), c.strongest);
        EXPECT_EQ(got.play, c.play) << nameOf(c.level);
        EXPECT_EQ(got.bidding, c.bidding) << nameOf(c.level);
    }
}

TEST(EngineBotChoice, EveryChoicePlaysLegalManches) {
    for (CardPlay play : {CardPlay::Rule, CardPlay::Search, CardPlay::DoubleDummy}) {
        for (Bidding bidding : {Bidding::Rule, Bidding::Simulation}) {
            for (Mode mode : {Mode::Coinche, Mode::Belote}) {
                Game game(mode, 17);
                std::unique_ptr<Bot> bots[kSeatCount];
                Bot* seats[kSeatCount];
                for (int s = 0; s < kSeatCount; ++s) {
                    bots[s] = makeBot({play, bidding}, 40 + uint64_t(s));
                    seats[s] = bots[s].get();
                }
                EXPECT_NE(playManche(game, seats), SelfPlayResult::IllegalMove)
                    << nameOf(play) << " / " << nameOf(bidding) << (mode == Mode::Belote ? " belote" : " coinche");
            }
        }
    }
}

// Records every card decision's view, answering with the rule bot.
class Recorder final : public Bot {
public:
    Bid chooseBid(const SeatView& view) override { return rules_.chooseBid(view); }
    bool wantsToCoinche(const SeatView& view) override { return rules_.wantsToCoinche(view); }
    Card chooseCard(const SeatView& view) override {
        views.push_back(view);
        return rules_.chooseCard(view);
    }
    std::vector<SeatView> views;

private:
    RuleBot rules_;
};

TEST(EngineBotChoice, DecisionsOnSeveralThreadsMatchOneThread) {
    // Positions from a few played manches (the games stay alive: the views
    // point at their auctions).
    std::vector<std::unique_ptr<Game>> games;
    Recorder recorder;
    for (uint64_t seed = 1; seed <= 2; ++seed) {
        games.push_back(std::make_unique<Game>(Mode::Coinche, seed));
        Bot* seats[kSeatCount] = {&recorder, &recorder, &recorder, &recorder};
        ASSERT_EQ(playManche(*games.back(), seats), SelfPlayResult::MancheOver);
    }
    const std::vector<SeatView>& views = recorder.views;
    ASSERT_GE(views.size(), 60u);
    const BotChoice choice{CardPlay::DoubleDummy, Bidding::Simulation};
    std::vector<Card> alone(views.size());
    {
        const std::unique_ptr<Bot> bot = makeBot(choice, 5);
        for (size_t i = 0; i < views.size(); ++i) alone[i] = bot->chooseCard(views[i]);
    }
    // Each thread its own bot, as each table has one; both start on a cold
    // solver and run at the same time.
    std::vector<Card> together[2];
    std::thread threads[2];
    for (int t = 0; t < 2; ++t) {
        together[t].resize(views.size());
        threads[t] = std::thread([&, t] {
            const std::unique_ptr<Bot> bot = makeBot(choice, 5);
            for (size_t k = 0; k < views.size(); ++k) {
                const size_t i = t == 0 ? k : views.size() - 1 - k;  // opposite orders
                together[t][i] = bot->chooseCard(views[i]);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 2; ++t) EXPECT_EQ(together[t], alone) << "thread " << t;
}

} // namespace
