/*
 * Compares the cost of one random number from the engine's system source, its seeded source and a
 * direct arc4random call. DoNotOptimize keeps the unused results from being optimized away.
 */
#include "engine/base/Random.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_nextRandom_system(benchmark::State& state) {
    engine::useSystemRandom();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::nextRandom());
    }
}
BENCHMARK(BM_nextRandom_system);

void BM_nextRandom_seeded(benchmark::State& state) {
    engine::useSeededRandom(42);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::nextRandom());
    }
    // The chosen source outlasts this function, so the system one is put back for later
    // benchmarks.
    engine::useSystemRandom();
}
BENCHMARK(BM_nextRandom_seeded);

// The unbuffered call the default source avoids.
void BM_arc4random(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(arc4random());
    }
}
BENCHMARK(BM_arc4random);

} // namespace
