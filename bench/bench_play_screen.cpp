#include "core/SpinResult.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/PlayScreenPictures.h"

#include "OffscreenDrawing.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsController;

constexpr float kFrame = 1.0f / 60;

enum Phase { REELS_SPINNING, LINES_SHOWN };

// The controller with a player at level 12 and the "ocean" machine of the
// test fixtures loaded, every picture of its play screen in one colour, and
// no server: a spin report goes nowhere, so the reels scroll until the spin
// is given up after 100 s of game time.
slots_kelvo::SlotTheme* machine() {
    static slots_kelvo::SlotTheme* ocean = [] {
        char folder[] = "/tmp/bench-play-screen-XXXXXX";
        engine::FileUtils::getInstance()->setWritablePath(mkdtemp(folder) + std::string("/"));
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        engine::useSeededRandom(7);
        engine::Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        SlotsController* controller = SlotsController::getInstance();
        controller->parseCommonConfig(slots_kelvo::ValueMap{{"bets", slots_kelvo::ValueVector{100, 200, 500, 1000, 2000}}});
        slots_kelvo::ValueVector levels;
        for (int level = 1; level <= 50; ++level) {
            levels.push_back(slots_kelvo::ValueMap{{"userLevel", level}, {"maxBet", 2000}});
        }
        controller->parseLevelInfo(levels, true);
        controller->parseMe(slots_kelvo::ValueMap{{"xpLevel", 12}, {"coins", 100000000LL}, {"xp", 5000}});
        std::ifstream file(KELVO_SOURCE_DIR "/tests/fixtures/machines/ocean.json");
        std::stringstream text;
        text << file.rdbuf();
        slots_kelvo::SlotTheme* theme = slots_kelvo::SlotTheme::create("ocean");
        theme->retain();
        if (!controller->parseThemeConfig(theme, text.str())) {
            std::abort();
        }
        play_screen_pictures::addPlayScreenPictures();
        return theme;
    }();
    return ocean;
}

// A spin whose result pays two lines or more; the caller owns one reference.
slots_kelvo::SpinResult* spinWithLines() {
    for (;;) {
        slots_kelvo::SpinResult* result = SlotsController::getInstance()->spin(false, false);
        if (result->scoredLines.size() >= 2) {
            return result;
        }
        result->release();
    }
}

// A fresh play scene running in `phase`. The one before leaves first, as
// the game leaves a machine: a play scene's end resets the play screen's state.
void enter(Phase phase) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(engine::Scene::create());
    } else {
        director->runWithScene(engine::Scene::create());
    }
    director->mainLoop(kFrame);
    slots_kelvo::PlayScene* scene = slots_kelvo::PlayScene::createScene(machine(), 0);
    if (!scene) {
        std::abort();
    }
    director->replaceScene(scene);
    for (int frame = 0; frame < 10; ++frame) {
        director->mainLoop(kFrame);
    }
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    if (phase == REELS_SPINNING) {
        centre->postNotification("MSG_SPIN");
    } else {
        slots_kelvo::SpinResult* result = spinWithLines();
        PlayScreenState::keepSpinResult(result);
        centre->postNotification("MSG_DRAW_LINE", result);
        result->release();
    }
    // Past the spin's start, and into the display's first second.
    for (int frame = 0; frame < 30; ++frame) {
        director->mainLoop(kFrame);
    }
}

// A spin given up (100 s of game time) stops the reels: the next one starts, untimed.
void keepSpinning(benchmark::State& state) {
    if (PlayScreenState::spinState == 0) {
        state.PauseTiming();
        engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN");
        engine::Director::getInstance()->mainLoop(kFrame);
        state.ResumeTiming();
    }
}

// One frame of the play screen of "ocean" (reel layer, control bar, line
// layer) while the five reels scroll or while two or more winning lines
// cycle: the game's logic alone (Director::mainLoop), or with the frame
// drawn offscreen at 1280 x 720 by SDL's software renderer or by GL, each
// frame finished; the counter is a frame's draw calls.
void BM_PlayScreenFrame(benchmark::State& state) {
    const Phase phase = static_cast<Phase>(state.range(0));
    enter(phase);
    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<engine::Renderer> renderer = offscreenRenderer(state, state.range(1));
    if (state.range(1) != NOT_DRAWN && !renderer) {
        return;
    }
    for (auto _ : state) {
        if (phase == REELS_SPINNING) {
            keepSpinning(state);
        }
        director->mainLoop(kFrame);
        if (renderer) {
            drawFinished(*renderer, director->getRunningScene());
        }
    }
    reportDrawCalls(state, renderer.get());
}
BENCHMARK(BM_PlayScreenFrame)
    ->ArgsProduct({{REELS_SPINNING, LINES_SHOWN}, {NOT_DRAWN, SOFTWARE, GL}})
    ->ArgNames({"lines", "drawn"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
