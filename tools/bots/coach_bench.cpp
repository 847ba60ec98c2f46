// The coach's cost per game: plays N games between rule bots, logs them as
// the server does, and runs the coach on each, printing the mean and the
// maximum CPU time per game, the time by tricks already played, and how it
// compares with the double-dummy values alone (the same positions without
// the estimate's worlds), a floor measured in the same run.
//   engine_coach_bench [--games N] [--worlds W] [--mode coinche|belote] [--seed S]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "coinche/bot_choice.h"
#include "coinche/coach.h"
#include "coinche/deal.h"
#include "coinche/double_dummy.h"

using namespace coinche;

namespace {

double cpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct LoggedGame {
    uint64_t seed;
    std::vector<LoggedStep> steps;
    int manches = 0;
};

LoggedGame playGame(Mode mode, uint64_t seed) {
    LoggedGame logged{seed, {}, 0};
    Game game(mode, seed);
    auto bot = makeBot(BotChoice{CardPlay::Rule, Bidding::Rule}, seed ^ 0x5EED);
    while (game.phase() != Phase::GameOver) {
        if (game.phase() == Phase::MancheOver) {
            game.nextManche();
            ++logged.manches;
            continue;
        }
        const int seat = game.currentSeat();
        if (game.phase() == Phase::Bidding) {
            const Bid bid = bot->chooseBid(viewFor(game, seat));
            game.applyBid(seat, bid.code, bid.suit);
            logged.steps.push_back({LoggedStep::Bid, seat, bid.code, bid.suit, 0});
            if (game.surcoincheWindowOpen()) game.closeSurcoincheWindow();
            continue;
        }
        const Card card = bot->chooseCard(viewFor(game, seat));
        game.playCard(seat, card);
        logged.steps.push_back({LoggedStep::Play, seat, 0, 0, card});
    }
    ++logged.manches;
    return logged;
}

// Coaches `game`, adding the CPU time per card to `byTrick`; the game's total.
double coach(Mode mode, const LoggedGame& game, int worlds, double byTrick[kTrickCount]) {
    auto rng = std::make_shared<Rng>(game.seed);
    Game replay(mode, [rng](uint32_t) { return shuffledDeck(*rng); });
    replay.setTargetScore(1 << 30);
    CoachSettings settings;
    settings.worlds = worlds;
    double total = 0;
    for (const LoggedStep& step : game.steps) {
        if (replay.phase() == Phase::MancheOver) replay.nextManche();
        if (step.kind == LoggedStep::Bid) {
            replay.applyBid(step.seat, step.code, step.suit);
            continue;
        }
        if (replay.phase() == Phase::Bidding && replay.surcoincheWindowOpen()) replay.closeSurcoincheWindow();
        const int trick = replay.play().tricksDone;
        const double start = cpuMs();
        if (worlds > 0) adviseCard(replay, step.card, settings);
        else {
            // The floor: the exact values of every legal card, nothing else.
            DoubleDummyOutcome outcomes[kCardCount];
            threadSolver().solveEachCard(replay.play(), outcomes);
        }
        const double spent = cpuMs() - start;
        byTrick[trick] += spent;
        total += spent;
        replay.playCard(step.seat, step.card);
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    int games = 20;
    int worlds = 16;
    uint64_t seed = 9000;
    Mode mode = Mode::Coinche;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--games")) games = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--worlds")) worlds = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--mode")) mode = std::string(argv[i + 1]) == "belote" ? Mode::Belote : Mode::Coinche;
    }
    double total = 0, maxMs = 0, floorTotal = 0;
    double byTrick[kTrickCount] = {}, floorByTrick[kTrickCount] = {};
    long cards = 0;
    int manches = 0;
    for (int g = 0; g < games; ++g) {
        const LoggedGame game = playGame(mode, seed + uint64_t(g));
        manches += game.manches;
        for (const LoggedStep& step : game.steps) cards += step.kind == LoggedStep::Play;
        const double ms = coach(mode, game, worlds, byTrick);
        total += ms;
        if (ms > maxMs) maxMs = ms;
        threadSolver().clearTable();
        floorTotal += coach(mode, game, 0, floorByTrick);
        threadSolver().clearTable();
    }
    std::printf("%s, %d games, %d manches, %ld cards, %d worlds per estimate\n",
                mode == Mode::Belote ? "belote" : "coinche", games, manches, cards, worlds);
    std::printf("coach CPU per game: mean %.0f ms, max %.0f ms (%.1f ms per card)\n", total / games, maxMs,
                total / double(cards));
    std::printf("exact values alone: mean %.0f ms per game; the coach costs %.1f times that\n", floorTotal / games,
                total / floorTotal);
    std::printf("share of the time by tricks already played:");
    for (int t = 0; t < kTrickCount; ++t) std::printf(" %d:%.0f%%", t, 100.0 * byTrick[t] / total);
    std::printf("\n");
    return 0;
}
