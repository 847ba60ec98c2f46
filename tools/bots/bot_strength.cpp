// Duplicate play: every deal is played twice with the teams swapped, so
// card luck cancels; prints the mean manche-point difference per deal with
// its 95 % confidence interval, and the time per card decision. Every 100
// pairs the interim figures are printed, so that a run cut short on a busy
// machine still tells something.
//   engine_bot_strength [--pairs N] [--seed S] [--mode coinche|belote] --a BOT --b BOT
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "bot_factory.h"
#include "coinche/self_play.h"

using namespace coinche;

namespace {

// Measures the card decisions of the bot it wraps.
class Timed final : public Bot {
public:
    // Keeps only a reference, so the wrapped bot must outlive this object; main declares the
    // owning pointers before the wrappers, which are therefore destroyed first.
    explicit Timed(Bot& inner) : inner_(inner) {}
    Bid chooseBid(const SeatView& v) override {
        const std::clock_t cpuStart = std::clock();
        const Bid bid = inner_.chooseBid(v);
        countBid(cpuStart);
        return bid;
    }
    bool wantsToCoinche(const SeatView& v) override {
        const std::clock_t cpuStart = std::clock();
        const bool coinche = inner_.wantsToCoinche(v);
        countBid(cpuStart);
        return coinche;
    }
    Card chooseCard(const SeatView& v) override {
        // Two clocks run around the same call: steady_clock for elapsed time and std::clock for
        // processor time. Only the inner call lies between the readings, so the bookkeeping below
        // is not charged to the bot.
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const Card card = inner_.chooseCard(v);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        totalMs += ms;
        totalCpuMs += cpuMs;
        maxMs = std::max(maxMs, ms);
        maxCpuMs = std::max(maxCpuMs, cpuMs);
        // Adds 1 when the comparison holds; a decision of exactly 50.0 ms is not counted.
        overBudget += cpuMs > 50.0;
        // The environment is looked up only after a slow decision, and the variable's presence is
        // enough, whatever its value.
        if (cpuMs > 50.0 && std::getenv("COINCHE_TRACE_SLOW"))
            std::fprintf(stderr, "slow: %.1f ms CPU, seat %d, trick %d, %d legal\n", cpuMs, v.seat,
                         v.state.tricksDone, countOf(v.legalCards));
        ++cards;
        return card;
    }
    // Running totals over both seatings of every deal; nothing resets them, and main reads them
    // once the last pair is done.
    double totalMs = 0, maxMs = 0, maxCpuMs = 0, totalCpuMs = 0;
    long cards = 0;
    double bidCpuMs = 0, maxBidCpuMs = 0;
    long bids = 0;
    long overBudget = 0;

private:
    // Shared by both auction methods, so one mean and one maximum cover bids and coinche offers
    // together. Call it straight after the inner bot returns, as the clock is read here.
    void countBid(std::clock_t cpuStart) {
        const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        bidCpuMs += cpuMs;
        maxBidCpuMs = std::max(maxBidCpuMs, cpuMs);
        ++bids;
    }

    Bot& inner_;
};

// Manche score of seats 0 and 2 minus seats 1 and 3 for one deal.
bool playDeal(Mode mode, uint64_t seed, int firstPlayer, Bot* const seats[4], int& difference) {
    Game game(mode, seed, firstPlayer);
    const SelfPlayResult result = playManche(game, seats);
    // The difference is left unwritten here, so the caller must not use it after a false return.
    if (result == SelfPlayResult::IllegalMove) return false;
    // A deal without a contract still counts, as a zero; otherwise scores of 100 and 62 give +38,
    // and swapped they give -38.
    difference = result == SelfPlayResult::NoContract ? 0 : game.lastManche().score[0] - game.lastManche().score[1];
    return true;
}

struct Interval {
    double mean, low, high;
};

// Needs n of at least 2, because the sample variance divides by n - 1. Example: differences 10 and
// 30 give sum 40 and sumSquares 1000, so mean 20, variance (1000 - 800) / 1 = 200, half 1.96 *
// sqrt(100) = 19.6 and the interval [0.4, 39.6].
Interval intervalOf(double sum, double sumSquares, long n) {
    const double mean = sum / double(n);
    const double variance = (sumSquares - double(n) * mean * mean) / double(n - 1);
    const double half = 1.96 * std::sqrt(variance / double(n));
    return {mean, mean - half, mean + half};
}

} // namespace

int main(int argc, char** argv) {
    long pairs = 1000;
    uint64_t seed = 1;
    Mode mode = Mode::Coinche;
    std::string names[2] = {"search", "rule"};
    // Options are read as name and value pairs. A name left without its value is not reached here,
    // but makes argc even, which the check below rejects.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--pairs") pairs = std::strtol(value, nullptr, 10);
        else if (arg == "--seed") seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--mode") { if (!parseMode(value, mode)) pairs = 0; }
        else if (arg == "--a") names[0] = value;
        else if (arg == "--b") names[1] = value;
        else pairs = 0;
    }
    // Each side gets two bot objects, one per seat, with different seeds; the same four objects
    // play all the deals.
    std::unique_ptr<Bot> a0 = makeBot(names[0], seed), a1 = makeBot(names[0], seed + 1);
    std::unique_ptr<Bot> b0 = makeBot(names[1], seed + 2), b1 = makeBot(names[1], seed + 3);
    // Must come before the wrappers, which dereference these pointers.
    if (pairs < 2 || argc % 2 == 0 || !a0 || !b0) {
        std::fprintf(stderr, "usage: %s [--pairs N>=2] [--seed S] [--mode coinche|belote] --a BOT --b BOT\n"
                             "  BOT: random | rule | search[:worlds] | dd|ddsim|ddprev|ddplain|ddold[:worlds[:exact]]\n", argv[0]);
        return 2;
    }
    // Only side A is wrapped, so every timing printed at the end is A's alone.
    Timed ta0(*a0), ta1(*a1);
    double sum = 0, sumSquares = 0;
    long aTook = 0;
    for (long p = 0; p < pairs; ++p) {
        // Seed and first player depend only on the base seed and the pair's index, and both games
        // of the pair receive the same ones.
        const uint64_t dealSeed = mixSeed(seed, uint64_t(p));
        const int first = int(p % 4);
        Bot* const aFirst[4] = {&ta0, b0.get(), &ta1, b1.get()};
        Bot* const bFirst[4] = {b0.get(), &ta0, b1.get(), &ta1};
        int d1 = 0, d2 = 0;
        if (!playDeal(mode, dealSeed, first, aFirst, d1) || !playDeal(mode, dealSeed, first, bFirst, d2)) {
            std::fprintf(stderr, "illegal move in deal pair %ld\n", p);
            return 1;
        }
        // d2 is seen from B's seats, hence the subtraction: d1 = 80 and d2 = 60 give +10 for A.
        // The pair enters the statistics as one sample, since its two games share their cards.
        const double diff = (d1 - d2) / 2.0;  // A's points minus B's, averaged over both seatings
        sum += diff;
        sumSquares += diff * diff;
        aTook += d1 != 0;
        // The last pair is skipped because the final figures follow at once.
        if ((p + 1) % 100 == 0 && p + 1 < pairs) {
            const Interval so = intervalOf(sum, sumSquares, p + 1);
            std::printf("after %ld pairs: %+.2f [%+.2f, %+.2f]\n", p + 1, so.mean, so.low, so.high);
            // Without the flush, redirected output could stay in the buffer and be lost if the run
            // is killed.
            std::fflush(stdout);
        }
    }
    const Interval result = intervalOf(sum, sumSquares, pairs);
    std::printf("%s vs %s, %s, %ld deal pairs (seed %llu)\n", names[0].c_str(), names[1].c_str(),
                mode == Mode::Coinche ? "coinche" : "belote", pairs, (unsigned long long)seed);
    std::printf("mean difference per deal: %+.2f points, 95%% CI [%+.2f, %+.2f]\n", result.mean, result.low,
                result.high);
    const long cards = ta0.cards + ta1.cards;
    // Wall-clock maxima include any time the process was preempted on a
    // shared machine; the CPU-time maximum is the decision's own cost.
    std::printf("%s card decisions: %ld, mean %.3f ms, max %.3f ms wall, max %.3f ms CPU\n", names[0].c_str(),
                cards, cards ? (ta0.totalMs + ta1.totalMs) / double(cards) : 0.0, std::max(ta0.maxMs, ta1.maxMs),
                std::max(ta0.maxCpuMs, ta1.maxCpuMs));
    std::printf("%s card decisions: mean %.3f ms CPU\n", names[0].c_str(),
                cards ? (ta0.totalCpuMs + ta1.totalCpuMs) / double(cards) : 0.0);
    const long bids = ta0.bids + ta1.bids;
    std::printf("%s auction decisions (bids and coinche offers): %ld, mean %.3f ms CPU, max %.3f ms CPU\n",
                names[0].c_str(), bids, bids ? (ta0.bidCpuMs + ta1.bidCpuMs) / double(bids) : 0.0,
                std::max(ta0.maxBidCpuMs, ta1.maxBidCpuMs));
    std::printf("card decisions over 50 ms of CPU: %ld\n", ta0.overBudget + ta1.overBudget);
    return 0;
}
