// Bonus games won and played against the dev server that ctest's fixture
// runs (KELVO_DEVSERVER_DIR): a machine is played in its play scene, a
// scripted stop shows three "Bonus" on the middle row, the spin button and
// then the bonus game are played by touches, and the prize is reported
// once: the session's win and the coins shown are what the server stored.
// The double-win game is played the same way on a line win, and the spell
// wheel on its machine, its spells credited on the server and shown in the
// spell badges.

#include "BonusOnDevserver.h"

#include "bonus/BonusGame.h"
#include "bonus/BonusLauncher.h"
#include "bonus/wheels/EgyptWheel.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/base/Random.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationPayload.h"
#include "engine/menu/MenuItem.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "play/BonusLaunch.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "play/SlotsButtonLayer.h"
#include "server/SlotsKelvoClient.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsController;
using slots_kelvo::SlotsKelvoClient;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

constexpr float kFrame = 1.0f / 60.0f;

using Window = std::vector<std::vector<std::string>>;

// Three "Bonus" on the middle row of the first three reels; no other line pays.
const Window kBonusWindow{{"Melon", "Bonus", "Grape"},
                          {"Cherry", "Bonus", "Plum"},
                          {"Lemon", "Bonus", "Orange"},
                          {"Grape", "Melon", "Cherry"},
                          {"Plum", "Lemon", "Melon"}};
// The same on the sea machine.
const Window kOceanBonusWindow{{"Pearl", "Bonus", "Shell"},
                               {"Starfish", "Bonus", "Crab"},
                               {"A", "Bonus", "K"},
                               {"Q", "J", "Pearl"},
                               {"Shell", "Starfish", "Crab"}};
// The same on the witch cards' machine.
const Window kOzBonusWindow{{"Crown", "Bonus", "Lantern"},
                            {"Balloon", "Bonus", "Q"},
                            {"A", "Bonus", "J"},
                            {"K", "Crown", "Q"},
                            {"J", "A", "Balloon"}};
// The same on the spell wheel's machine.
const Window kSopBonusWindow{{"Ankh", "Bonus", "Lotus"},
                             {"A", "Bonus", "K"},
                             {"Q", "Bonus", "J"},
                             {"Pyramid", "Scarab", "Ankh"},
                             {"Lotus", "A", "K"}};
// Three "Cherry" on the middle row: a line win and no bonus.
const Window kLineWinWindow{{"Melon", "Cherry", "Grape"},
                            {"Lemon", "Cherry", "Plum"},
                            {"Orange", "Cherry", "Lemon"},
                            {"Grape", "Melon", "Plum"},
                            {"Plum", "Lemon", "Orange"}};

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each frame also waits 2 ms, so the game's clock (which gives a report
// 100 s) runs far slower than the server answers.
const FramePacing kPacing{kFrame, std::chrono::milliseconds(2), std::chrono::seconds(120)};
// The same for one reply of the server.
const FramePacing kReplyPacing{kFrame, std::chrono::milliseconds(2), std::chrono::seconds(15)};
// The engine's draws, and so the touches on the bonus games, the same each run.
constexpr uint64_t kSeed = 17;

class BonusDevserverTest : public BonusOnDevserver {
protected:
    BonusDevserverTest() : BonusOnDevserver(kPacing, kSeed) {}

    void SetUp() override {
        BonusOnDevserver::SetUp();
        if (IsSkipped()) {
            return;
        }
        slots_kelvo::installBonusGames();
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "updateCB", [this](engine::EventCustom*) { ++updateReplies; });
        for (const char* name :
             {"MSG_BONUS_END", slots_kelvo::MSG_BONUS_UNCONFIRMED, "MSG_ALLACTION_STOPPED", "MSG_ON_CARDGAME_END"}) {
            observe(name, [this, name](const engine::NotificationPayload& payload) {
                auto* result = dynamic_cast<slots_kelvo::SpinResult*>(payload.asObject());
                const std::string carried = payload.isInt() ? " " + std::to_string(payload.asLongLong())
                                            : result        ? " " + std::to_string(result->bonusWin)
                                                            : "";
                posted.push_back(std::string(name) + carried);
            });
        }
    }
    void TearDown() override {
        if (!IsSkipped()) {
            slots_kelvo::bonusLauncher() = nullptr;
            PlayScreenState::reset();
        }
        BonusOnDevserver::TearDown();
    }

    // The reply `event` to `request`; a failure when none came.
    ValueMap ask(const char* event, const std::function<void()>& request) {
        const ValueMap reply = player->ask(event, request);
        EXPECT_FALSE(reply.empty()) << "no " << event;
        return reply;
    }
    // A new player, its level rows and the catalogue's configuration, as the loading screen takes them.
    void logInAsNewPlayer() {
        ASSERT_NO_FATAL_FAILURE(
            logInNewPlayer("bonus", {"getLevelInformationCB", "getCommonConfigureCB"}, kReplyPacing));
        SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
        SlotsController* controller = SlotsController::getInstance();
        ValueVector levels;
        for (int level = 1; level <= 20; ++level) levels.push_back(slots_kelvo::Value(level));
        const ValueMap rows = ask("getLevelInformationCB", [&] { client->getLevelInformation(levels); });
        controller->parseLevelInfo(rows.at("levels").asValueVector(), true);
        const ValueMap common = ask("getCommonConfigureCB", [client] { client->getCommonConfigure(); });
        controller->parseCommonConfig(common.at("commonConfigure").asValueMap());
    }
    // The player's record as the server stores it; a failure when none came.
    ValueMap serverUser() {
        const ValueMap user = player->serverUser();
        EXPECT_FALSE(user.empty()) << "no getUserInformationCB";
        return user;
    }
    long long serverCoins() {
        const ValueMap user = serverUser();
        return user.count("coins") ? user.at("coins").asLongLong() : -1;
    }
    // The machine `tag`'s design, with the next draw scripted to `window`.
    slots_kelvo::SlotTheme* loadWithWindow(const std::string& tag, const Window& window) {
        slots_kelvo::SlotTheme* theme = slots_kelvo::SlotTheme::create(tag);
        theme->autorelease();
        theme->retain();
        SlotsController* controller = SlotsController::getInstance();
        EXPECT_TRUE(controller->parseThemeConfig(theme, fileText(KELVO_CONTENT_SOURCE_DIR "/machines/" + tag + ".json")));
        controller->scriptedStrips = window;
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
    // The play scene of `theme`, its spin button pressed once it may be.
    void spinOn(slots_kelvo::SlotTheme* theme) {
        slots_kelvo::PlayScene* play = slots_kelvo::PlayScene::createScene(theme, 7);
        ASSERT_NE(play, nullptr);
        engine::Director::getInstance()->replaceScene(play);
        engine::MenuItem* spin = nullptr;
        ASSERT_TRUE(runUntil([&] { return (spin = item(slots_kelvo::SlotsButtonLayer::TAG_SPIN)) != nullptr; }));
        tapOn(spin);
    }
    bool sawPosted(const std::string& name) const {
        return std::any_of(posted.begin(), posted.end(), [&](const std::string& entry) { return entry.rfind(name, 0) == 0; });
    }
    // Plays the running bonus game by touches, as a player trying what it
    // offers, until its result shows; then leaves it and waits for the
    // session's end. The prize, or -1 when a step never came.
    long long playBonusToTheEnd() {
        if (!runUntil([] { return runningGame() != nullptr; })) {
            ADD_FAILURE() << "the bonus game never started";
            return -1;
        }
        slots_kelvo::BonusGame* game = runningGame();
        if (!runUntil([&] {
                if (runningGame() != game || game->isResultShown()) return true;
                const std::vector<engine::Vec2> places = game->touchTargets();
                if (!places.empty()) tap(places[engine::nextRandom() % places.size()]);
                return false;
            }) ||
            runningGame() != game) {
            ADD_FAILURE() << "the result never came: " << ::testing::PrintToString(posted);
            return -1;
        }
        const long long prize = PlayScreenState::spinResult->bonusWin;
        EXPECT_EQ(updateReplies, 2) << "the prize's report was answered";
        if (!runUntil([&] {
                const std::vector<engine::Vec2> places =
                    runningGame() ? runningGame()->touchTargets() : std::vector<engine::Vec2>();
                if (!places.empty()) tap(places.front());
                return sawPosted("MSG_ALLACTION_STOPPED");
            })) {
            ADD_FAILURE() << "the session never ended";
            return -1;
        }
        return prize;
    }
    static slots_kelvo::SlotsButtonLayer* controlBar() {
        return childOfRunningScene<slots_kelvo::SlotsButtonLayer>();
    }
    static slots_kelvo::BonusGame* runningGame() { return childOfRunningScene<slots_kelvo::BonusGame>(); }
    static slots_kelvo::EgyptWheel* runningSpellWheel() { return childOfRunningScene<slots_kelvo::EgyptWheel>(); }
    template <class Child>
    static Child* childOfRunningScene() {
        return childOf<Child>(engine::Director::getInstance()->getRunningScene());
    }

    // A bonus won on `tag`'s `window`, played by touches: reported once, the coins shown the server's.
    void expectBonusReportedOnce(const std::string& tag, const Window& window) {
        logInAsNewPlayer();
        slots_kelvo::SlotTheme* theme = loadWithWindow(tag, window);
        const long long before = serverCoins();
        ASSERT_GT(before, 0);
        const long long stake = SlotsController::getInstance()->getTotalBet();
        spinOn(theme);
        ASSERT_TRUE(runUntil([] { return runningGame() != nullptr; })) << "the bonus game never started";
        EXPECT_EQ(updateReplies, 1) << "the spin's report was answered";
        EXPECT_EQ(PlayScreenState::spinResult->bonusCount, 3);
        const long long prize = playBonusToTheEnd();
        EXPECT_GT(prize, 0);

        EXPECT_EQ(posted, (std::vector<std::string>{"MSG_BONUS_END " + std::to_string(prize), "MSG_ALLACTION_STOPPED"}));
        EXPECT_EQ(updateReplies, 2) << "the prize was reported once";
        EXPECT_EQ(PlayScreenState::sessionWin, prize) << "no line pays: the session's win is the prize";
        const long long stored = serverCoins();
        EXPECT_EQ(stored, before - stake + prize);
        EXPECT_EQ(PlayScreenState::targetCoins, stored);
        theme->release();
    }

    int updateReplies = 0;
    std::vector<std::string> posted;
};

TEST_F(BonusDevserverTest, a_bonus_played_by_touches_is_reported_once_and_the_coins_shown_are_the_server_s) {
    expectBonusReportedOnce("fruit", kBonusWindow);
}

TEST_F(BonusDevserverTest, the_sea_bubbles_played_by_touches_are_reported_once_and_the_coins_shown_are_the_server_s) {
    expectBonusReportedOnce("ocean", kOceanBonusWindow);
}

TEST_F(BonusDevserverTest, the_witch_cards_play_over_the_reels_to_the_report_and_the_coins_shown_are_the_server_s) {
    logInAsNewPlayer();
    slots_kelvo::SlotTheme* theme = loadWithWindow("oz", kOzBonusWindow);
    const long long before = serverCoins();
    const long long stake = SlotsController::getInstance()->getTotalBet();
    spinOn(theme);
    ASSERT_TRUE(runUntil([] { return runningGame() != nullptr; })) << "the witch cards never started";
    engine::Scene* play = engine::Director::getInstance()->getRunningScene();
    EXPECT_NE(dynamic_cast<slots_kelvo::PlayScene*>(play), nullptr) << "a layer of the play scene, not a scene";
    const long long lineWins = PlayScreenState::spinResult->totalWin;
    const long long prize = playBonusToTheEnd();
    EXPECT_GT(prize, 0);
    EXPECT_EQ(runningGame(), nullptr) << "the layer removed itself";
    EXPECT_EQ(posted, (std::vector<std::string>{"MSG_BONUS_END " + std::to_string(prize), "MSG_ALLACTION_STOPPED"}));
    const long long stored = serverCoins();
    EXPECT_EQ(stored, before - stake + lineWins + prize);
    EXPECT_EQ(PlayScreenState::targetCoins, stored);
    theme->release();
}

TEST_F(BonusDevserverTest, a_double_win_played_by_touches_moves_the_labels_to_the_server_s_coins) {
    logInAsNewPlayer();
    slots_kelvo::SlotTheme* theme = loadWithWindow("fruit", kLineWinWindow);
    spinOn(theme);
    ASSERT_TRUE(runUntil([&] { return sawPosted("MSG_ALLACTION_STOPPED"); })) << "the session never ended";
    const long long win = PlayScreenState::sessionWin;
    ASSERT_GT(win, 0);
    slots_kelvo::SlotsButtonLayer* bar = controlBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(runUntil([&] { return bar->doubleWinItem->isEnabled() && bar->doubleWinItem->getOpacity() == 255; }))
        << "no double-win offer";
    tapOn(bar->doubleWinItem);
    ASSERT_TRUE(runUntil([] { return runningGame() != nullptr; })) << "the card gamble never started";
    slots_kelvo::BonusGame* game = runningGame();
    // One guess on red; a right one is taken at once.
    ASSERT_TRUE(runUntil([&] { return game->touchTargets().size() == 7; }));
    tap(game->touchTargets().front());
    ASSERT_TRUE(runUntil([&] {
        if (sawPosted("MSG_ON_CARDGAME_END")) return true;
        const std::vector<engine::Vec2> places = runningGame() == game ? game->touchTargets() : std::vector<engine::Vec2>();
        if (places.size() == 7) tap(places.back());
        return false;
    })) << "the card gamble never ended";
    ASSERT_TRUE(runUntil([&] { return runningGame() == nullptr; }));
    const std::string end = posted.back();
    const long long change = std::stoll(end.substr(end.find(' ') + 1));
    EXPECT_TRUE(change == win || change == -win) << end;
    EXPECT_EQ(updateReplies, 2) << "the spin and the change, each once";
    const long long stored = serverCoins();
    EXPECT_EQ(PlayScreenState::targetCoins, stored);
    runUntil([&] { return bar->coinLabel->getString() == slots_kelvo::Utils::toStringWithComma(stored); },
             std::chrono::seconds(10));
    EXPECT_EQ(bar->coinLabel->getString(), slots_kelvo::Utils::toStringWithComma(stored));
    EXPECT_EQ(bar->winLabel->getString(), slots_kelvo::Utils::toStringWithComma(win + change));
    EXPECT_FALSE(bar->doubleWinItem->isEnabled());
    theme->release();
}

TEST_F(BonusDevserverTest, the_spell_wheel_won_by_a_spin_credits_its_spells_on_the_server_and_in_the_badges) {
    logInAsNewPlayer();
    slots_kelvo::SlotTheme* theme = loadWithWindow("sop", kSopBonusWindow);
    const ValueMap before = serverUser();
    ASSERT_TRUE(before.count("wildSpell") && before.count("bomb") && before.count("boost5"));
    spinOn(theme);
    slots_kelvo::EgyptWheel* wheel = nullptr;
    ASSERT_TRUE(runUntil([&] { return (wheel = runningSpellWheel()) != nullptr; })) << "the spell wheel never came";
    EXPECT_EQ(updateReplies, 1) << "the spin's report was answered";
    EXPECT_EQ(PlayScreenState::spinResult->bonusCount, 3);
    // A player who buys nothing: the intro, the free spin, the collect and the way out.
    slots_kelvo::SpellWheelRules::Spells won;
    ASSERT_TRUE(runUntil([&] {
        if (runningSpellWheel() != wheel) return true;
        won = wheel->getVisitSpells();
        const std::vector<engine::Vec2> places = wheel->touchTargets();
        if (!places.empty()) tap(places.front());
        return false;
    })) << "the spell wheel was never left";
    ASSERT_TRUE(runUntil([&] { return sawPosted("MSG_ALLACTION_STOPPED"); })) << "the session never ended";
    EXPECT_GT(won.bombs + won.wilds + won.boost5, 0) << "every segment pays spells";
    EXPECT_EQ(updateReplies, 2) << "the wheel's spin was reported once";

    const ValueMap after = serverUser();
    const long long wilds = after.at("wildSpell").asLongLong();
    const long long bombs = after.at("bomb").asLongLong();
    const long long boosts = after.at("boost5").asLongLong();
    EXPECT_EQ(wilds, before.at("wildSpell").asLongLong() + won.wilds);
    EXPECT_EQ(bombs, before.at("bomb").asLongLong() + won.bombs);
    EXPECT_EQ(boosts, before.at("boost5").asLongLong() + won.boost5);
    slots_kelvo::SlotsButtonLayer* bar = controlBar();
    ASSERT_NE(bar, nullptr);
    const auto badges = [bar] {
        return std::vector<std::string>{bar->bombCountLabel->getString(), bar->wildCountLabel->getString(),
                                        bar->boost5CountLabel->getString()};
    };
    const std::vector<std::string> stored{std::to_string(bombs), std::to_string(wilds), std::to_string(boosts)};
    runUntil([&] { return badges() == stored; }, std::chrono::seconds(10));
    EXPECT_EQ(badges(), stored) << "bombs, wilds, boosts";
    theme->release();
}

} // namespace
