/*
 * Times the parts of a spin on one slot machine: scoring a window, building a result's scored
 * lines, whole spins with and without the reshuffle, and the shuffle alone. The machine is built
 * on first use and kept for the whole process, so the benchmarks share one controller, and strips
 * shuffled by one are what the next one sees. The two scoring benchmarks draw 1,024 windows before
 * their timed loops and cycle through them, which keeps the drawing out of their figures.
 */
#include "core/SpinResult.h"
#include "core/Symbol.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/storage/FileUtils.h"
#include "state/CommonConfig.h"
#include "state/PaylineScoring.h"
#include "state/ReelDraw.h"
#include "state/SlotsController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using slots_kelvo::SlotsController;
using slots_kelvo::SpinResult;

// Must equal the number of names in the strip built below, since stops are drawn against this
// constant and not against the strip's real size.
constexpr int kStripLength = 40;

// A 25-line machine with 5 strip sets of 40 positions on the controller,
// with the default random source.
SlotsController* machine() {
    static SlotsController* controller = [] {
        char folder[] = "/tmp/bench-spin-XXXXXX";
        // mkdtemp replaces the X's in place, which is why `folder` is a writable array and not a
        // pointer to a literal.
        engine::FileUtils::getInstance()->setWritablePath(mkdtemp(folder) + std::string("/"));
        SlotsController* c = SlotsController::getInstance();
        c->parseCommonConfig(slots_kelvo::ValueMap());
        c->bets = {10};
        c->getConfig()->betIndex = 0;
        c->symbols = engine::Dictionary::create();
        // The controller's plain pointer needs a reference of its own: without it the pool clear
        // at the end of this setup would free the dictionary.
        c->symbols->retain();
        const std::vector<std::pair<std::string, std::vector<int>>> symbols = {
            {"Nine", {0, 5, 10, 50}},    {"Ten", {0, 5, 10, 50}},    {"Jack", {0, 5, 15, 75}},
            {"Queen", {0, 10, 20, 100}}, {"King", {0, 10, 25, 125}}, {"Ace", {2, 15, 40, 200}},
            {"Wild", {5, 50, 200, 1000}}, {"Exp", {}},               {"Bonus", {0, 1, 2, 3}},
            {"Scatter", {0, 5, 10, 20}}};
        for (const auto& s : symbols) {
            c->symbols->setObject(slots_kelvo::Symbol::create(s.first, s.second), s.first);
        }
        // The counts add up to kStripLength: 7 + 7 + 6 + 5 + 4 + 3 + 2 + 2 + 2 + 2 = 40.
        const std::vector<std::pair<std::string, int>> mix = {
            {"Nine", 7}, {"Ten", 7}, {"Jack", 6}, {"Queen", 5}, {"King", 4}, {"Ace", 3},
            {"Wild", 2}, {"Exp", 2}, {"Bonus", 2}, {"Scatter", 2}};
        std::vector<std::string> strip;
        for (const auto& m : mix) {
            strip.insert(strip.end(), static_cast<size_t>(m.second), m.first);
        }
        c->reelStripSets = std::vector<std::vector<std::vector<std::string>>>(5, std::vector<std::vector<std::string>>(5, strip));
        c->reelStripLevels = {10, 20, 30, 40};
        for (int line = 0; line < 25; ++line) {
            std::vector<int> rows;
            for (int reel = 0; reel < 5; ++reel) {
                rows.push_back((line / (reel + 1) + reel * line) % 3);
            }
            c->paylines.push_back(rows);
            c->lineColors.push_back("FF8000");
        }
        c->maxLine = 25;
        c->getConfig()->lineCount = 25;
        c->shuffleReelStrip();
        c->updateReelStripIndex();
        // No director frame runs in this benchmark to drain the pool, so the temporaries of the
        // setup are dropped here, before anything is timed.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        return c;
    }();
    return controller;
}

// Windows drawn from the machine, so the scoring sees varied lines.
std::vector<std::vector<std::vector<std::string>>> sampleWindows(SlotsController* c, int count) {
    std::vector<std::vector<std::vector<std::string>>> windows;
    for (int i = 0; i < count; ++i) {
        std::vector<std::vector<std::string>> window;
        for (const auto& strip : c->getReelStrip()) {
            window.push_back(slots_kelvo::reelWindowAt(strip, slots_kelvo::drawBelow(kStripLength)));
        }
        windows.push_back(window);
    }
    return windows;
}

void BM_score_window(benchmark::State& state) {
    SlotsController* c = machine();
    slots_kelvo::SymbolPayTable table;
    table.assign(c->symbols);
    std::vector<slots_kelvo::SymbolWindow> windows;
    for (const auto& window : sampleWindows(c, 1024)) {
        // Names are turned into the table's numbering ahead of the loop, so only scoreWindow
        // itself is measured.
        windows.push_back(slots_kelvo::SymbolWindow::from(table, window));
    }
    slots_kelvo::WindowScore score;
    size_t next = 0;
    for (auto _ : state) {
        slots_kelvo::scoreWindow(table, windows[next], c->paylines, 25, false, score);
        benchmark::DoNotOptimize(score.lineWin);
        next = (next + 1) % windows.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_score_window);

// The controller's scoring of a window: numbering the names, scoring, and
// building the result's scored lines.
void BM_getScoredLines(benchmark::State& state) {
    SlotsController* c = machine();
    const auto windows = sampleWindows(c, 1024);
    size_t next = 0;
    for (auto _ : state) {
        auto* result = new SpinResult();
        result->matrix = windows[next];
        c->getScoredLines(result);
        benchmark::DoNotOptimize(result->totalWin);
        // The result was made with new and never autoreleased, so this loop holds its reference
        // and must drop it on each pass, or memory would grow with the iteration count.
        result->release();
        next = (next + 1) % windows.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_getScoredLines);

void BM_spin_with_reshuffle(benchmark::State& state) {
    SlotsController* c = machine();
    for (auto _ : state) {
        SpinResult* result = c->spin(false, false);
        benchmark::DoNotOptimize(result->totalWin);
        result->release();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_spin_with_reshuffle);

// The same draw of random stops and computation as spin, without the reshuffle.
void BM_spin_without_reshuffle(benchmark::State& state) {
    SlotsController* c = machine();
    for (auto _ : state) {
        std::vector<int> stops;
        for (int reel = 0; reel < 5; ++reel) {
            stops.push_back(slots_kelvo::drawBelow(kStripLength));
        }
        // The stops are rebuilt on every pass and can therefore be moved away; their drawing is
        // part of the measured time.
        SpinResult* result = c->caclSpinResult(std::move(stops), false, false);
        benchmark::DoNotOptimize(result->totalWin);
        result->release();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_spin_without_reshuffle);

void BM_shuffleReelStrip(benchmark::State& state) {
    SlotsController* c = machine();
    for (auto _ : state) {
        c->shuffleReelStrip();
        // Makes the compiler assume the shuffled strips are read, so the writes cannot be dropped
        // as dead.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_shuffleReelStrip);

} // namespace
