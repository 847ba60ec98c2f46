#pragma once
// Small seeded generator (xoshiro256**, seeded through splitmix64). Its
// output is fixed by the seed on every platform, so a reported deal or bot
// decision can be replayed exactly.
#include <cstdint>

namespace coinche {

class Rng {
public:
    explicit Rng(uint64_t seed = 0) { reseed(seed); }

    void reseed(uint64_t seed) {
        for (auto& word : state_) word = splitmix(seed);
    }

    uint64_t next() {
        const uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, bound) for bound >= 1 (multiply-shift; the bias for
    // bounds this small is far below anything measurable).
    int below(int bound) { return int(((next() >> 32) * uint64_t(bound)) >> 32); }

    static uint64_t splitmix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t state_[4];
};

// Mixes values into a seed, for per-decision generators.
inline uint64_t mixSeed(uint64_t seed, uint64_t value) {
    uint64_t x = seed ^ (value * 0xD6E8FEB86659FD93ull);
    return Rng::splitmix(x);
}

} // namespace coinche
