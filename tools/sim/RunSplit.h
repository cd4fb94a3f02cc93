#pragma once

// How a simulator splits its work over runs that play at once: each run's
// seed and its share of the work. Header-only: each tool includes it as
// "sim/RunSplit.h".

#include <cstdint>

namespace sim {

// The seed of run `run`, derived from the tool's seed so that runs differ.
inline uint64_t runSeed(uint64_t seed, int run) {
    return seed ^ (0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(run + 1));
}

// Run `run`'s share of `total` over `runs` runs: the remainder goes one
// apiece to the first runs.
inline long long runShare(long long total, int runs, int run) {
    return total / runs + (run < total % runs ? 1 : 0);
}

} // namespace sim
