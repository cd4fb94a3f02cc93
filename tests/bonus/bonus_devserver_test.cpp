// A bonus won and played against the dev server that ctest's fixture runs
// (KELVO_DEVSERVER_DIR): the machine "fruit" is played in its play scene,
// a scripted stop shows three "Bonus" on the middle row, the spin button
// and then the bonus game are played by touches, and the prize is reported
// once: the session's win and the coins shown are what the server stored.

#include "bonus/BonusGame.h"
#include "bonus/BonusLauncher.h"
#include "core/SpinResult.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "play/BonusLaunch.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "play/SlotsButtonLayer.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/InputDriver.h"
#include "support/PrivateDevserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsController;
using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::SlotsKelvoResponse;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

constexpr float kFrame = 1.0f / 60.0f;

// Three "Bonus" on the middle row of the first three reels; no other line pays.
const std::vector<std::vector<std::string>> kBonusWindow{{"Melon", "Bonus", "Grape"},
                                                         {"Cherry", "Bonus", "Plum"},
                                                         {"Lemon", "Bonus", "Orange"},
                                                         {"Grape", "Melon", "Cherry"},
                                                         {"Plum", "Lemon", "Melon"}};

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class BonusDevserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        engine::setPlaceholderArt(true);
        engine::useSeededRandom(17);
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        director->runWithScene(engine::Scene::create());
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        slots_kelvo::installBonusGames();
        client = SlotsKelvoClient::getInstance();
        for (const char* event : {"connectCB", "getLevelInformationCB", "getCommonConfigureCB", "getUserInformationCB",
                                  "updateCB"}) {
            director->getEventDispatcher()->addCustomEventListener(event, [this, event](engine::EventCustom* e) {
                auto* response = static_cast<SlotsKelvoResponse*>(e->getUserData());
                replies[event] = response ? response->result : ValueMap();
                if (std::string(event) == "updateCB") {
                    ++updateReplies;
                }
            });
        }
        watcher = engine::Node::create();
        watcher->retain();
        for (const char* name : {"MSG_BONUS_END", slots_kelvo::MSG_BONUS_UNCONFIRMED, "MSG_ALLACTION_STOPPED"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                watcher, [this, name](const engine::NotificationPayload& payload) {
                    auto* result = dynamic_cast<slots_kelvo::SpinResult*>(payload.asObject());
                    posted.push_back(std::string(name) + (result ? " " + std::to_string(result->bonusWin) : ""));
                }, name);
        }
    }
    void TearDown() override {
        if (!watcher) {
            return;
        }
        engine::NotificationCenter::getInstance()->removeAllObservers(watcher);
        watcher->release();
        SlotsKelvoClient::destroyInstance();
        slots_kelvo::bonusLauncher() = nullptr;
        PlayScreenState::reset();
        engine::Director::destroyInstance();
        SlotsController::destroyInstance();
        engine::SimpleAudioEngine::end();
        engine::setPlaceholderArt(false);
        engine::useSystemRandom();
        unsetenv("KELVO_GATE_URL");
    }

    // Frames of 1/60 s until `done`; a guard against hanging, not a time
    // limit. Each frame also waits 2 ms, so the game's clock (which gives a
    // report 100 s) runs far slower than the server answers.
    bool runUntil(const std::function<bool()>& done, int seconds = 120) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            engine::Director::getInstance()->mainLoop(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    ValueMap ask(const char* event, const std::function<void()>& request) {
        replies.erase(event);
        request();
        EXPECT_TRUE(runUntil([&] { return replies.count(event) > 0; }, 15)) << "no " << event;
        return replies[event];
    }
    // A new player, its level rows and the catalogue's configuration, as the loading screen takes them.
    void logInAsNewPlayer() {
        const std::string device = "bonus-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
        client->setAccount(device.c_str(), "", "");
        const ValueMap login = ask("connectCB", [this] { client->connect(); });
        ASSERT_EQ(login.at("code").asInt(), 200);
        SlotsController* controller = SlotsController::getInstance();
        controller->parseMe(login.at("user").asValueMap());
        ValueVector levels;
        for (int level = 1; level <= 20; ++level) levels.push_back(slots_kelvo::Value(level));
        const ValueMap rows = ask("getLevelInformationCB", [&] { client->getLevelInformation(levels); });
        controller->parseLevelInfo(rows.at("levels").asValueVector(), true);
        const ValueMap common = ask("getCommonConfigureCB", [this] { client->getCommonConfigure(); });
        controller->parseCommonConfig(common.at("commonConfigure").asValueMap());
    }
    long long serverCoins() {
        const ValueMap reply = ask("getUserInformationCB", [this] { client->getUserInformation(); });
        return reply.count("user") ? reply.at("user").asValueMap().at("coins").asLongLong() : -1;
    }
    // The fruit machine's design, with the next draw scripted to the bonus window.
    slots_kelvo::SlotTheme* loadFruitWithABonus() {
        slots_kelvo::SlotTheme* theme = slots_kelvo::SlotTheme::create("fruit");
        theme->autorelease();
        theme->retain();
        SlotsController* controller = SlotsController::getInstance();
        EXPECT_TRUE(controller->parseThemeConfig(theme, fileText(KELVO_CONTENT_SOURCE_DIR "/machines/fruit.json")));
        controller->scriptedStrips = kBonusWindow;
        controller->scriptedStops = {{1, 1, 1, 1, 1}};
        controller->spinCount = 0;
        controller->checkScriptedSpins();
        return theme;
    }
    // The touchable menu item tagged `tag` in the running scene, or null.
    static engine::MenuItem* item(int tag) {
        engine::MenuItem* found = nullptr;
        engine::Director::getInstance()->getRunningScene()->visit([&](engine::Node* node, const engine::AffineTransform&) {
            auto* candidate = dynamic_cast<engine::MenuItem*>(node);
            if (candidate && candidate->getTag() == tag && candidate->isEnabled() && candidate->isVisible()) {
                found = candidate;
            }
        });
        return found;
    }
    static slots_kelvo::BonusGame* runningGame() {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* game = dynamic_cast<slots_kelvo::BonusGame*>(child)) return game;
        }
        return nullptr;
    }
    void tap(const engine::Vec2& at) {
        input.tap(at.x, at.y);
        engine::Director::getInstance()->mainLoop(kFrame);
    }

    DevserverPorts ports;
    TempFolder folder;
    SlotsKelvoClient* client = nullptr;
    std::map<std::string, ValueMap> replies;
    int updateReplies = 0;
    engine::Node* watcher = nullptr;
    std::vector<std::string> posted;
    InputDriver input;
};

TEST_F(BonusDevserverTest, a_bonus_played_by_touches_is_reported_once_and_the_coins_shown_are_the_server_s) {
    logInAsNewPlayer();
    slots_kelvo::SlotTheme* theme = loadFruitWithABonus();
    const long long before = serverCoins();
    ASSERT_GT(before, 0);
    slots_kelvo::PlayScene* play = slots_kelvo::PlayScene::createScene(theme, 7);
    ASSERT_NE(play, nullptr);
    engine::Director::getInstance()->replaceScene(play);
    const long long stake = SlotsController::getInstance()->getTotalBet();

    engine::MenuItem* spin = nullptr;
    ASSERT_TRUE(runUntil([&] { return (spin = item(slots_kelvo::SlotsButtonLayer::TAG_SPIN)) != nullptr; }));
    const engine::Size size = spin->getContentSize();
    tap(spin->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));

    ASSERT_TRUE(runUntil([] { return runningGame() != nullptr; })) << "the bonus game never started";
    slots_kelvo::BonusGame* game = runningGame();
    EXPECT_EQ(updateReplies, 1) << "the spin's report was answered";
    EXPECT_EQ(PlayScreenState::spinResult->bonusCount, 3);
    // A player trying what the game offers, one place after another.
    ASSERT_TRUE(runUntil([&] {
        if (runningGame() != game || game->isResultShown()) return true;
        const std::vector<engine::Vec2> places = game->touchTargets();
        if (!places.empty()) tap(places[engine::nextRandom() % places.size()]);
        return false;
    })) << "the result never came";
    ASSERT_EQ(runningGame(), game) << "the game left before its result: " << ::testing::PrintToString(posted);
    const long long prize = PlayScreenState::spinResult->bonusWin;
    EXPECT_GT(prize, 0);
    EXPECT_EQ(updateReplies, 2) << "the prize's report was answered";
    ASSERT_TRUE(runUntil([&] {
        const std::vector<engine::Vec2> places = runningGame() ? runningGame()->touchTargets() : std::vector<engine::Vec2>();
        if (!places.empty()) tap(places.front());
        return std::find(posted.begin(), posted.end(), "MSG_ALLACTION_STOPPED") != posted.end();
    })) << "the session never ended";

    EXPECT_EQ(posted, (std::vector<std::string>{"MSG_BONUS_END " + std::to_string(prize), "MSG_ALLACTION_STOPPED"}));
    EXPECT_EQ(updateReplies, 2) << "the prize was reported once";
    EXPECT_EQ(PlayScreenState::sessionWin, prize) << "no line pays: the session's win is the prize";
    const long long stored = serverCoins();
    EXPECT_EQ(stored, before - stake + prize);
    EXPECT_EQ(PlayScreenState::targetCoins, stored);
    theme->release();
}

} // namespace
