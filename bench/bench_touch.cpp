#include "engine/base/AutoreleasePool.h"
#include "engine/input/InputView.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kItems = 500;
constexpr float kSide = 20;

// 500 items of 20 x 20 in rows of 25, the first one drawn (the bottom-most) at
// the window's lower-left corner. Either one menu per item or one menu for all.
struct TouchScene {
    explicit TouchScene(bool menuPerItem) {
        engine::Director* director = engine::Director::getInstance();
        scene = engine::Scene::create();
        engine::Menu* shared = menuPerItem ? nullptr : engine::Menu::create();
        for (int i = 0; i < kItems; ++i) {
            engine::MenuItem* item = engine::MenuItem::create([this](engine::Ref*) { ++activations; });
            item->setContentSize(engine::Size(kSide, kSide));
            const engine::Size win = director->getWinSize();
            // Menu coordinates start at the window's centre.
            item->setPosition(kSide / 2 + kSide * static_cast<float>(i % 25) - win.width / 2,
                              kSide / 2 + kSide * static_cast<float>(i / 25) - win.height / 2);
            engine::Menu* menu = shared ? shared : engine::Menu::create();
            menu->addChild(item);
            if (!shared) {
                scene->addChild(menu);
            }
        }
        if (shared) {
            scene->addChild(shared);
        }
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
    }
    ~TouchScene() { engine::Director::destroyInstance(); }

    // A tap at a design point of the default 1280 x 720 frame (y down there).
    void tap(float x, float y) {
        engine::InputView* view = engine::Director::getInstance()->getInputView();
        const intptr_t id = 0;
        const float frameY = 720 - y;
        view->handleTouchesBegin(1, &id, &x, &frameY);
        view->handleTouchesEnd(1, &id, &x, &frameY);
        // The frame's end would drop the touch the view made.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    engine::Scene* scene = nullptr;
    long long activations = 0;
};

void runTaps(benchmark::State& state, bool menuPerItem, float x, float y) {
    TouchScene touchScene(menuPerItem);
    for (auto _ : state) {
        touchScene.tap(x, y);
    }
    benchmark::DoNotOptimize(touchScene.activations);
    state.counters["activations"] = static_cast<double>(touchScene.activations);
}

// Offered to the 499 menus drawn above it first.
void BM_TapBottomMostOf500Menus(benchmark::State& state) {
    runTaps(state, true, 5, 5);
}
BENCHMARK(BM_TapBottomMostOf500Menus);

void BM_TapMissingAll500Menus(benchmark::State& state) {
    runTaps(state, true, 1200, 700);
}
BENCHMARK(BM_TapMissingAll500Menus);

// One menu searching its 500 items from the top.
void BM_TapBottomMostOf500ItemsInOneMenu(benchmark::State& state) {
    runTaps(state, false, 5, 5);
}
BENCHMARK(BM_TapBottomMostOf500ItemsInOneMenu);

void BM_TapMissingAll500ItemsInOneMenu(benchmark::State& state) {
    runTaps(state, false, 1200, 700);
}
BENCHMARK(BM_TapMissingAll500ItemsInOneMenu);

} // namespace
