/*
 * Measures the cost of one director frame while 10,000 callbacks sit on its scheduler, at an
 * interval of 0 or 0.05 seconds, and reports how many of them ran per frame.
 */
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One director frame with 10,000 lambda timers; the argument is their interval.
void BM_MainLoopWith10000Timers(benchmark::State& state) {
    constexpr int kTimers = 10000;
    const float interval = static_cast<float>(state.range(0)) / 1000.0f;
    engine::Director* director = engine::Director::getInstance();
    engine::Scheduler* scheduler = director->getScheduler();
    // Each element's address is one timer's target, so timers sharing the key "tick" still differ;
    // resizing the vector would leave those addresses dangling.
    std::vector<int> targets(kTimers);
    long long calls = 0;
    for (int i = 0; i < kTimers; ++i) {
        scheduler->schedule([&calls](float) { ++calls; }, &targets[i], interval, false, "tick");
    }
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(calls);
    state.counters["calls/frame"] =
        benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
    engine::Director::destroyInstance();
}
BENCHMARK(BM_MainLoopWith10000Timers)->Arg(0)->Arg(50)->ArgName("interval_ms");

} // namespace
