#pragma once

// The bonus games and the prize wheels against the dev server that ctest's
// fixture runs (KELVO_DEVSERVER_DIR), on a headless engine: placeholder art
// a finger can press, a writable folder of the test's own, an empty scene at
// the design size and no sound. The test is skipped without that server (a
// subclass that sets up more checks IsSkipped() first). Each test program
// says how its frames are paced and whether the engine's draws are seeded.

#include "bonus/BonusNodes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/NotificationPayload.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "server/SlotsKelvoClient.h"
#include "state/SlotsController.h"
#include "support/DevserverPlayer.h"
#include "support/EngineFrames.h"
#include "support/InputDriver.h"
#include "support/PrivateDevserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

class BonusOnDevserver : public ::testing::Test {
protected:
    // Frames paced by `pacing` while a test waits; the engine's draws from
    // `seed` when there is one, else the system's.
    explicit BonusOnDevserver(const FramePacing& pacing, std::optional<uint64_t> seed = std::nullopt)
        : pacing(pacing), seed(seed) {}

    void SetUp() override {
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        engineRunning = true;
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        engine::setPlaceholderArt(true);
        if (seed) {
            engine::useSeededRandom(*seed);
        }
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        director->runWithScene(engine::Scene::create());
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
    }
    // A subclass that started more leaves it first, then calls this.
    void TearDown() override {
        if (!engineRunning) {
            return;
        }
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        player.reset();
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        engine::Director::destroyInstance();
        slots_kelvo::SlotsController::destroyInstance();
        engine::SimpleAudioEngine::end();
        engine::setPlaceholderArt(false);
        if (seed) {
            engine::useSystemRandom();
        }
        unsetenv("KELVO_GATE_URL");
    }

    // Logs in as a player the server has never seen (`player`), its device
    // id led by `prefix`; the player keeps the replies `events` bring and
    // waits for each with frames paced by `replyPacing`.
    void logInNewPlayer(const std::string& prefix, std::initializer_list<const char*> events,
                        const FramePacing& replyPacing = FramePacing()) {
        player = std::make_unique<DevserverPlayer>(events, replyPacing);
        ASSERT_EQ(player->logInAsNewPlayer(prefix), 200);
    }
    // Calls `seen` with each post of the notification `name` until TearDown.
    void observe(const char* name, const std::function<void(const engine::NotificationPayload&)>& seen) {
        engine::NotificationCenter::getInstance()->addObserver(&watcher, seen, name);
    }

    // Paced frames until `done`; false when it did not come within the guard.
    bool runUntil(const std::function<bool()>& done) const { return runFramesUntil(done, pacing); }
    bool runUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration guard) const {
        FramePacing guarded = pacing;
        guarded.guard = guard;
        return runFramesUntil(done, guarded);
    }
    // A finger on `at`, then one frame.
    void tap(const engine::Vec2& at) {
        input.tap(at.x, at.y);
        input.stepFrames(1, pacing.step);
    }
    // A finger on the middle of `node`, then one frame.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(slots_kelvo::worldCentreOf(*node));
    }
    // The first child of `parent` that is a `Child`, or null.
    template <class Child>
    static Child* childOf(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<Child*>(child)) return found;
        }
        return nullptr;
    }

    const FramePacing pacing;
    DevserverPorts ports;
    TempFolder folder;
    InputDriver input;
    std::unique_ptr<DevserverPlayer> player;

private:
    // The observer of the notifications a test watches.
    struct Watcher : engine::Ref {};

    const std::optional<uint64_t> seed;
    bool engineRunning = false;
    Watcher watcher;
};
