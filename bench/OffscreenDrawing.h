#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <memory>

// How a benchmark's frames are drawn, as its argument: not at all, or
// offscreen at 1280 x 720 by one backend.
enum OffscreenDrawing { NOT_DRAWN, SOFTWARE, GL };

// The renderer for `drawing`; null for NOT_DRAWN, and null with the
// benchmark skipped when that backend cannot draw here.
inline std::unique_ptr<engine::Renderer> offscreenRenderer(benchmark::State& state, int64_t drawing) {
    if (drawing == NOT_DRAWN) {
        return nullptr;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(
        1280, 720, drawing == GL ? engine::RenderBackend::GL : engine::RenderBackend::SOFTWARE);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer of this backend here");
    }
    return renderer;
}

// Draws one frame and waits until it is done: GL may still be drawing
// when drawScene returns.
inline void drawFinished(engine::Renderer& renderer, engine::Scene* scene) {
    renderer.drawScene(scene);
    renderer.finish();
}

// A frame's draw calls, the batching's effect, as the benchmark's counter.
inline void reportDrawCalls(benchmark::State& state, const engine::Renderer* renderer) {
    if (renderer) {
        state.counters["drawCalls"] = renderer->getDrawCallCount();
    }
}
