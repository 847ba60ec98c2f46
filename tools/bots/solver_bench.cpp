// Double-dummy solver speed: solves N random full deals from the first lead
// in each trump mode (one suit contract, tout atout, sans atout) and prints
// the median, 99th percentile and maximum time per deal and the nodes per
// second. Times are the thread's CPU time, so that other work on a shared
// machine does not inflate them. With --check the same deals are solved again with the table off
// and both values compared.
// --played K starts each deal after K random tricks; --mode runs one trump
// mode only (suit, ta or sa), so that the modes can run side by side.
//   engine_solver_bench [--deals N] [--seed S] [--table-bits B] [--played K] [--mode M] [--check]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "coinche/deal.h"
#include "coinche/double_dummy.h"

using namespace coinche;

namespace {

// A random deal with `played` tricks already played at random.
PlayState dealtPosition(uint64_t seed, Trump trump, int played) {
    Rng rng(seed);
    Deck deck = shuffledDeck(rng);
    PlayState state;
    state.start(trump, int(seed & 3));
    dealCoinche(deck, state.toPlay, state.hands);
    while (state.tricksDone < played) {
        const CardSet legal = state.legal();
        state.play(nthCard(legal, rng.below(countOf(legal))));
    }
    return state;
}

double cpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

} // namespace

int main(int argc, char** argv) {
    long deals = 10000;
    uint64_t seed = 1;
    int tableBits = 18;
    bool check = false;
    int played = 0;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") { check = true; continue; }
        if (i + 1 >= argc) { deals = 0; break; }
        const char* value = argv[++i];
        if (arg == "--deals") deals = std::strtol(value, nullptr, 10);
        else if (arg == "--seed") seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--table-bits") tableBits = std::atoi(value);
        else if (arg == "--played") played = std::atoi(value);
        else if (arg == "--mode") only = value;
        else deals = 0;
    }
    if (deals < 1 || tableBits < 0 || tableBits > 26 || played < 0 || played > 7 ||
        (!only.empty() && only != "suit" && only != "ta" && only != "sa")) {
        std::fprintf(stderr, "usage: %s [--deals N] [--seed S] [--table-bits B] [--played K] [--mode suit|ta|sa] "
                             "[--check]\n", argv[0]);
        return 2;
    }
    DoubleDummySolver solver(tableBits);
    DoubleDummySolver plain(0);
    const struct { Trump trump; const char* name; const char* key; } modes[] = {
        {TrumpCoeur, "suit", "suit"}, {ToutAtout, "tout atout", "ta"}, {SansAtout, "sans atout", "sa"}};
    int mismatches = 0;
    for (const auto& mode : modes) {
        if (!only.empty() && only != mode.key) continue;
        std::vector<double> ms;
        ms.reserve(size_t(deals));
        uint64_t nodes = 0;
        double totalMs = 0;
        long pointsOfLeaders = 0;
        for (long d = 0; d < deals; ++d) {
            const PlayState state = dealtPosition(mixSeed(seed, uint64_t(d)), mode.trump, played);
            // Each deal from an empty table: what one fresh decision costs.
            solver.clearTable();
            const double start = cpuMs();
            const DoubleDummyOutcome outcome = solver.solve(state);
            const double elapsed = cpuMs() - start;
            ms.push_back(elapsed);
            totalMs += elapsed;
            nodes += solver.nodes();
            pointsOfLeaders += outcome.points[teamOf(state.toPlay)];
            if ((d + 1) % 1000 == 0 && d + 1 < deals) {  // interim figures, for long runs on a busy machine
                std::printf("%s after %ld deals: median %.3f ms, p99 %.3f ms, %.2f M nodes/s\n", mode.name, d + 1,
                            percentile(ms, 0.5), percentile(ms, 0.99), double(nodes) / totalMs / 1000.0);
                std::fflush(stdout);
            }
            if (check) {
                const DoubleDummyOutcome again = plain.solve(state);
                if (again.points[0] != outcome.points[0] || again.points[1] != outcome.points[1]) {
                    ++mismatches;
                    std::printf("mismatch: %s deal %ld: %d with the table, %d without\n", mode.name, d,
                                outcome.points[0], again.points[0]);
                }
            }
        }
        std::printf("%-10s %ld deals: CPU time median %.3f ms, p99 %.3f ms, max %.3f ms, mean %.3f ms, "
                    "%.2f M nodes/s, %.0f nodes/deal, leaders' side mean %.1f points\n",
                    mode.name, deals, percentile(ms, 0.5), percentile(ms, 0.99), percentile(ms, 1.0),
                    totalMs / double(deals), double(nodes) / totalMs / 1000.0, double(nodes) / double(deals),
                    double(pointsOfLeaders) / double(deals));
    }
    if (check) std::printf("table on vs off: %d mismatches\n", mismatches);
    return mismatches ? 1 : 0;
}
