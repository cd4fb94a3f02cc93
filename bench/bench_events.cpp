/*
 * Measures the cost of delivering one custom event to many listeners, with and without building
 * the event on each pass. Both benchmarks register the same trivial listeners, whose shared
 * counter supplies the item count, so the reported rate is listener calls per second and not
 * dispatches.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"

#include <benchmark/benchmark.h>

namespace {

void addListeners(engine::EventDispatcher& dispatcher, int count, long long& calls) {
    for (int i = 0; i < count; ++i) {
        // The lambda holds a reference to the caller's counter, which must therefore outlive the
        // last dispatch.
        dispatcher.addCustomEventListener("spin.done", [&calls](engine::EventCustom*) { ++calls; });
    }
}

// One prepared event handed to 100 listeners.
void BM_DispatchEventTo100Listeners(benchmark::State& state) {
    // Declared first, the pool is destroyed last, after the dispatcher.
    engine::AutoreleasePool pool;
    engine::EventDispatcher dispatcher;
    long long calls = 0;
    addListeners(dispatcher, 100, calls);
    engine::EventCustom event("spin.done");
    for (auto _ : state) {
        dispatcher.dispatchEvent(&event);
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_DispatchEventTo100Listeners);

// The by-name form, which builds the event each time.
void BM_DispatchCustomEventTo100Listeners(benchmark::State& state) {
    engine::AutoreleasePool pool;
    engine::EventDispatcher dispatcher;
    long long calls = 0;
    addListeners(dispatcher, 100, calls);
    for (auto _ : state) {
        dispatcher.dispatchCustomEvent("spin.done");
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_DispatchCustomEventTo100Listeners);

} // namespace
