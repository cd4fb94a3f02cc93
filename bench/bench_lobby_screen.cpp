#include "app/PictureNameRule.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "state/FixtureJson.h"
#include "state/SlotsController.h"

#include "OffscreenDrawing.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;

// The lobby of a player at level 14 with the catalogue of the test
// fixtures, drawn from the generated content's pictures and fonts, once
// its arrival has settled; no server, so nothing more arrives.
void enterLobby() {
    static const bool ready = [] {
        char folder[] = "/tmp/bench-lobby-screen-XXXXXX";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(mkdtemp(folder) + std::string("/"));
        files->setDefaultResourceRootPath(KELVO_CONTENT_DIR "/resources/");
        // The folders the game's start-up searches for its pictures and fonts.
        for (const char* path : {"common", "common/fonts", "common/image"}) {
            files->addSearchPath(path, true);
        }
        slots_kelvo::installPictureNameRule();
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        engine::useSeededRandom(7);
        engine::Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        // The arrival shows no tip.
        engine::UserDefault::getInstance()->setBoolForKey("show_fb_dlg", false);
        slots_kelvo::SlotsController* controller = slots_kelvo::SlotsController::getInstance();
        slots_kelvo::ValueMap config = fixture_json::load("common_configure.json")["commonConfigure"].asValueMap();
        config["latestversion"] = slots_kelvo::Value(slots_kelvo::LobbyScene::APP_REVISION);
        controller->parseCommonConfig(config);
        controller->parseLevelInfo(slots_kelvo::ValueVector{slots_kelvo::ValueMap{{"userLevel", 14}}}, true);
        controller->parseMe(fixture_json::load("login_user.json")["user"].asValueMap());
        return true;
    }();
    (void)ready;
    engine::Director* director = engine::Director::getInstance();
    slots_kelvo::LobbyScene* lobby = slots_kelvo::LobbyMainLayer::createScene(1, slots_kelvo::PENDING_ACTION_NONE);
    if (!lobby) {
        std::abort();
    }
    if (director->getRunningScene()) {
        director->replaceScene(lobby);
    } else {
        director->runWithScene(lobby);
    }
    for (int frame = 0; frame < 120; ++frame) {
        director->mainLoop(kFrame);
    }
}

// One frame of the lobby (machine list, top bar, buttons, coin counter):
// the game's logic alone, or with the frame drawn offscreen at 1280 x 720
// by SDL's software renderer or by GL, each frame finished; the counter is
// a frame's draw calls.
void BM_LobbyFrame(benchmark::State& state) {
    enterLobby();
    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<engine::Renderer> renderer = offscreenRenderer(state, state.range(0));
    if (state.range(0) != NOT_DRAWN && !renderer) {
        return;
    }
    for (auto _ : state) {
        director->mainLoop(kFrame);
        if (renderer) {
            drawFinished(*renderer, director->getRunningScene());
        }
    }
    reportDrawCalls(state, renderer.get());
}
BENCHMARK(BM_LobbyFrame)->Arg(NOT_DRAWN)->Arg(SOFTWARE)->Arg(GL)->ArgName("drawn")->Unit(benchmark::kMicrosecond);

} // namespace
