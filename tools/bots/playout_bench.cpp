// Random playouts per second: from a dealt position to the end of the eight
// tricks, uniformly among the legal cards, on one thread. The reference
// counter is the best public Belote contrée engine we know of (a Rust
// engine reporting about 1.4 million play-phase playouts per second).
#include <benchmark/benchmark.h>

#include "coinche/deal.h"
#include "coinche/play_state.h"
#include "coinche/search_bot.h"

using namespace coinche;

namespace {

constexpr double kReferencePlayoutsPerSecond = 1.4e6;

PlayState dealtPosition(uint64_t seed, Trump trump) {
    Rng rng(seed);
    Deck deck = shuffledDeck(rng);
    PlayState state;
    state.start(trump, 0);
    dealCoinche(deck, 0, state.hands);
    return state;
}

void RandomPlayouts(benchmark::State& bench) {
    const Trump trump = Trump(bench.range(0));
    PlayState positions[64];
    for (int i = 0; i < 64; ++i) positions[i] = dealtPosition(uint64_t(i + 1), trump);
    Rng rng(7);
    unsigned i = 0;
    long points = 0;
    for (auto _ : bench) {
        PlayState state = positions[i++ & 63];
        randomPlayout(state, rng);
        points += state.points[0];
    }
    benchmark::DoNotOptimize(points);
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["playouts/s"] = benchmark::Counter(double(bench.iterations()), benchmark::Counter::kIsRate);
    bench.counters["x reference"] =
        benchmark::Counter(double(bench.iterations()) / kReferencePlayoutsPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(RandomPlayouts)->Arg(TrumpCoeur)->Arg(ToutAtout)->Arg(SansAtout);

// The search bot's inner loop: a playout with the rule-based policy.
void RulePlayouts(benchmark::State& bench) {
    PlayState positions[64];
    for (int i = 0; i < 64; ++i) positions[i] = dealtPosition(uint64_t(i + 1), TrumpCoeur);
    Contract contract;
    contract.code = 1;
    contract.trump = TrumpCoeur;
    contract.taker = 0;
    unsigned i = 0;
    long sum = 0;
    for (auto _ : bench) sum += ruleRollout(positions[i++ & 63], Mode::Coinche, contract, -1, 0);
    benchmark::DoNotOptimize(sum);
    bench.counters["playouts/s"] = benchmark::Counter(double(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RulePlayouts);

} // namespace

BENCHMARK_MAIN();
