#pragma once

#include "play/ServerReelFixture.h"
#include "support/EngineFrames.h"
#include "support/InputDriver.h"

#include "bonus/BonusGame.h"
#include "bonus/BonusNoticeDlg.h"
#include "core/SpinResult.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Random.h"
#include "engine/textures/TextureCache.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/PlaceholderArt.h"
#include "play/BonusLaunch.h"
#include "social/Session.h"
#include "state/Me.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A bonus game's scene pushed over a stand-in play scene, on a headless
// engine driven in frames of 1/60 s, with the game-server client logged in
// through the stand-in Pomelo library: the test answers each prize report
// itself. Pictures are placeholder boxes of 100 x 100 points, so every
// button and card can be touched. The game's draws come from `draws` while
// it holds any, then from the engine's seam, seeded.
class BonusSceneFixture : public ServerReelFixture {
protected:
    // The text of `node` when it is a label, "(none)" otherwise.
    static std::string textOf(const engine::Node* node) {
        auto* label = dynamic_cast<const engine::Label*>(node);
        return label ? label->getString() : "(none)";
    }
    void SetUp() override {
        ServerReelFixture::SetUp();
        engine::setPlaceholderArt(true);
        engine::useSeededRandom(7);
        withBets({100, 200, 500, 1000, 2000}, 0);
        result = new slots_kelvo::SpinResult();
        result->bonusCount = 3;
        recorder = engine::Node::create();
        recorder->retain();
        for (const char* name : {"MSG_BONUS_END", slots_kelvo::MSG_BONUS_UNCONFIRMED, "MSG_COIN_PURCHASED_OK"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                recorder,
                [this, name](const engine::NotificationPayload& payload) {
                    const bool ours = payload.asObject() == result;
                    ended.push_back(std::string(name) +
                                    (payload.isInt() ? " " + std::to_string(payload.asLongLong())
                                                     : ours ? " " + std::to_string(result->bonusWin) : ""));
                },
                name);
        }
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(recorder);
        recorder->release();
        scene->removeAllChildren();
        engine::Director::getInstance()->popToRootScene();
        stepFrame();
        result->release();
        vorn::facebook::Session::destroyAllSessions();
        engine::SimpleAudioEngine::end();
        engine::setPlaceholderArt(false);
        engine::useSystemRandom();
        // Loads still under way are dropped before the director they answer to goes.
        engine::ArmatureDataManager::destroyInstance();
        engine::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
        ServerReelFixture::TearDown();
    }

    // The bets of the common configuration, the player at bet `index`.
    void withBets(const std::vector<int>& bets, int index) {
        slots_kelvo::ValueVector list;
        for (int bet : bets) list.push_back(slots_kelvo::Value(bet));
        controller->parseCommonConfig(slots_kelvo::ValueMap{{"bets", list}});
        controller->setBetIndex(index);
    }

    // Pushes `gameScene` over the play scene; its game draws from `draws`
    // first. The game, or null when the scene holds none.
    template <class Game>
    Game* enterGame(engine::Scene* gameScene) {
        if (!gameScene || gameScene->getChildren().empty()) {
            ADD_FAILURE() << "no game scene";
            return nullptr;
        }
        auto* game = dynamic_cast<Game*>(gameScene->getChildren().at(0));
        if (game) {
            game->random = [this] {
                if (draws.empty()) return slots_kelvo::engineRandom();
                const int value = draws.front();
                draws.pop_front();
                return value;
            };
        }
        engine::Director::getInstance()->pushScene(gameScene);
        stepFrame();
        return game;
    }

    // Frames until what loads on worker threads has come in (a guard
    // against hanging, not a time limit).
    static bool loaded(const std::function<bool()>& done) { return runFramesUntil(done); }
    void frames(float seconds) {
        for (float time = 0; time < seconds; time += kFrame) stepFrame(kFrame);
    }
    // Frames until `done` or `seconds` of game time.
    bool framesUntil(const std::function<bool()>& done, float seconds) {
        for (float time = 0; time < seconds; time += kFrame) {
            if (done()) return true;
            stepFrame(kFrame);
        }
        return done();
    }
    void tap(const engine::Vec2& at) {
        input.tap(at.x, at.y);
        stepFrame(kFrame);
    }
    // Waits for something to touch, then touches target `index` of it.
    bool tapTarget(slots_kelvo::BonusGame* game, size_t index = 0, float seconds = 30) {
        if (!framesUntil([&] { return game->touchTargets().size() > index; }, seconds)) return false;
        tap(game->touchTargets().at(index));
        return true;
    }
    // Plays the game as a player who remembers nothing would, touching one
    // of the targets at random (seeded) each time, until the prize is reported.
    bool playToReport(slots_kelvo::BonusGame* game, float seconds = 200) {
        if (!loaded([&] { return !game->touchTargets().empty(); })) {
            return false;
        }
        for (float time = 0; time < seconds && !game->isPrizeReported(); time += kFrame) {
            const std::vector<engine::Vec2> targets = game->touchTargets();
            if (!targets.empty()) {
                tap(targets[engine::nextRandom() % targets.size()]);
            }
            stepFrame(kFrame);
        }
        return game->isPrizeReported();
    }

    // The prize reports sent.
    std::vector<size_t> reports() const { return sentOn(kUpdateRoute); }
    std::string sentText(size_t place, const char* key) const {
        json_t* body = json_loads(library.sent.at(place).body.c_str(), 0, nullptr);
        const char* text = json_string_value(json_object_get(body, key));
        const std::string value = text ? text : "";
        json_decref(body);
        return value;
    }
    // The server answers the last report with `code` (and the player's coins on 200).
    void answerPrize(int code) {
        const long long coins = controller->getMe()->coins + (code == 200 ? sentValue(lastReport(), "coinChange") : 0);
        answerRequest(lastReport(), R"({"code":)" + std::to_string(code) + R"(,"coins":)" + std::to_string(coins) + "}");
        stepFrame();
    }

    // The notice of the way out, when one is up in the running scene.
    slots_kelvo::BonusNoticeDlg* notice() const {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* dialog = dynamic_cast<slots_kelvo::BonusNoticeDlg*>(child)) return dialog;
        }
        return nullptr;
    }
    // Touches the OK button of the notice once it has popped in.
    void closeNotice() {
        frames(0.5f);
        slots_kelvo::BonusNoticeDlg* dialog = notice();
        ASSERT_NE(dialog, nullptr) << "no notice is up";
        engine::MenuItem* ok = nullptr;
        dialog->visit([&ok](engine::Node* node, const engine::AffineTransform&) {
            if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->isVisible()) ok = item;
        });
        ASSERT_NE(ok, nullptr);
        const engine::Size size = ok->getContentSize();
        tap(ok->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        stepFrame();
    }
    bool gameSceneRuns(const engine::Scene* gameScene) const {
        return engine::Director::getInstance()->getRunningScene() == gameScene;
    }
    static void openSocialSession() {
        vorn::facebook::Session::initActiveSession(vorn::facebook::Session::OPENED, "kelvo-app", {});
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    slots_kelvo::SpinResult* result = nullptr;
    std::deque<int> draws;
    std::vector<std::string> ended;
    engine::Node* recorder = nullptr;
    InputDriver input;
};
