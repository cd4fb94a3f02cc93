#pragma once

#include "ScriptedDraws.h"
#include "ServerReelFixture.h"

#include "app/platform/FreeCoinClient.h"
#include "core/SpinResult.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "play/BonusLaunch.h"
#include "play/SymbolLineLayer.h"
#include "server/SlotsKelvoResponse.h"
#include "social/Facebook.h"
#include "state/Me.h"

#include <functional>
#include <string>
#include <vector>

namespace draws {

// One line of A x 3 on the middle row; nothing else pays.
inline Window oneLine() {
    return {{"Q", "A", "J"}, {"K", "A", "Q"}, {"J", "A", "K"}, {"Q", "K", "J"}, {"K", "J", "Q"}};
}
inline Window noWin() {
    return {{"J", "J", "J"}, {"Q", "Q", "Q"}, {"K", "K", "K"}, {"J", "J", "J"}, {"Q", "Q", "Q"}};
}
// Three "Bonus" on the middle row and three scatters.
inline Window bonusAndScatters() {
    return {{"Scatter", "Bonus", "J"}, {"Q", "Bonus", "Scatter"}, {"Scatter", "Bonus", "K"}, {"J", "Q", "K"},
            {"K", "J", "Q"}};
}
// One "Exp" cell and nothing that pays.
inline Window oneExp() {
    return {{"Exp", "J", "J"}, {"Q", "Q", "Q"}, {"K", "K", "K"}, {"J", "J", "J"}, {"Q", "Q", "Q"}};
}

} // namespace draws

// One machine entered with its reel layer and line layer, every draw
// scripted, a stand-in server that keeps the player's coins and answers
// every request, and a stand-in control bar. The test records, in order,
// the notifications the sequence posts and the requests it sends.
class SequenceFixture : public ServerReelFixture {
protected:
    using PlayScreenState = slots_kelvo::PlayScreenState;

    void SetUp() override {
        ServerReelFixture::SetUp();
        recorder = engine::Node::create();
        recorder->retain();
        for (const char* name : kTraced) {
            engine::NotificationCenter::getInstance()->addObserver(
                recorder, [this, name](const engine::NotificationPayload& payload) { record(name, payload); }, name);
        }
        bar = engine::Node::create();
        bar->retain();
        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        // The control bar's part: the coins it counts, and the session's summary.
        centre->addObserver(
            bar, [](const engine::NotificationPayload&) { PlayScreenState::shownCoins = PlayScreenState::targetCoins; },
            "MSG_UPDATE_COIN_LABEL");
        centre->addObserver(
            bar,
            [this](const engine::NotificationPayload& payload) {
                auto* result = dynamic_cast<slots_kelvo::SpinResult*>(payload.asObject());
                if (!result || !result->isFreeSpin) {
                    post("MSG_ONFREESPIN_DLG_END", result);
                    return;
                }
                // A free-spin series shows its summary, which answers on closing.
                result->retain();
                bar->scheduleOnce(
                    [result](float) {
                        engine::NotificationCenter::getInstance()->postNotification("MSG_ONFREESPIN_DLG_END", result);
                        result->release();
                    },
                    0.0f, "summary");
            },
            "MSG_SPIN_SESSION_END");
        scene->addChild(bar);
        standInForTheBonusGames();
    }
    void TearDown() override {
        slots_kelvo::bonusLauncher() = nullptr;
        engine::NotificationCenter::getInstance()->removeAllObservers(bar);
        engine::NotificationCenter::getInstance()->removeAllObservers(recorder);
        bar->release();
        recorder->release();
        engine::SimpleAudioEngine::end();
        ServerReelFixture::TearDown();
        slots_kelvo::FreeCoinClient::destroyInstance();
        vorn::facebook::Facebook::destroyInstance();
    }

    // The games' part, as a game of a higher folder plays it: the machine
    // "mystery" has none and ends the bonus unconfirmed; every other wins
    // the line's bonus value, reports it and ends once the server took it.
    void standInForTheBonusGames() {
        slots_kelvo::bonusLauncher() = [this](slots_kelvo::SlotsSymbolLayer*, slots_kelvo::SpinResult* result) {
            result->retain();
            if (PlayScreenState::isMachine("mystery")) {
                bar->scheduleOnce(
                    [result](float) {
                        engine::NotificationCenter::getInstance()->postNotification(
                            slots_kelvo::MSG_BONUS_UNCONFIRMED, result);
                        result->release();
                    },
                    0.0f, "no game");
                return;
            }
            const std::uintptr_t report = slots_kelvo::SlotsKelvoClient::getInstance()->update(
                result->bonusWin, 0, 0, 0, 0, 0, "bonus", 0, 0, result->bonusWin);
            bar->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                engine::EventListenerCustom::create("updateCB",
                                                    [this, report, result](engine::EventCustom* event) {
                                                        auto* reply = static_cast<slots_kelvo::SlotsKelvoResponse*>(
                                                            event->getUserData());
                                                        if (!reply || reply->requestNumber != report) {
                                                            return;
                                                        }
                                                        post("MSG_BONUS_END", result);
                                                        result->release();
                                                    }),
                bar);
        };
    }

    // Loads `text` as machine `tag` with `draws` scripted in order, and
    // enters it: the reel layer, then the line layer, as the play scene does.
    void enterMachine(const std::string& tag, const std::vector<Window>& draws, const std::string& text) {
        ASSERT_TRUE(load(tag, text)) << tag;
        controller->parseLevelInfo(levelTable(), true);
        scriptDraws(*controller, draws);
        machine = machines.back();
        PlayScreenState::theme = machine;
        PlayScreenState::shownCoins = PlayScreenState::targetCoins = serverCoins;
        PlayScreenState::shownLevel = static_cast<unsigned int>(controller->getMe()->xpLevel);
        PlayScreenState::shownExp = 0;
        reels = slots_kelvo::SlotsSymbolLayer::create();
        ASSERT_NE(reels, nullptr);
        scene->addChild(reels);
        lines = slots_kelvo::SymbolLineLayer::create();
        ASSERT_NE(lines, nullptr);
        scene->addChild(lines, 5, 104);
        stepFrame();
        trace.clear();
        seenRequests = library.sent.size();
    }
    void enterMachine(const std::string& tag, const std::vector<Window>& draws) {
        enterMachine(tag, draws, twoFreeSpinsForThreeScatters());
    }
    // The "ocean" machine, whose three scatters give two free spins.
    static std::string twoFreeSpinsForThreeScatters() {
        std::string text = machineText("ocean");
        const std::string scatter = R"({"name": "Scatter", "table": [0, 5, 10, 20])";
        text.replace(text.find(scatter), scatter.size(), R"({"name": "Scatter", "table": [0, 2, 10, 20])");
        return text;
    }
    // Levels 1 to `lastRow`, each far from the next but level 13, which the
    // next report reaches when `nextLevelClose`; level 13 gives 3000 coins,
    // a bomb, two wild spells and three boosts.
    slots_kelvo::ValueVector levelTable() const {
        slots_kelvo::ValueVector rows;
        for (int row = 1; row <= lastRow; ++row) {
            const bool reward = row == 13;
            rows.push_back(slots_kelvo::ValueMap{{"userLevel", row},
                                                 {"maxBet", 2000},
                                                 {"userXpDiff", reward && nextLevelClose ? 1 : 1000000000},
                                                 {"bonusCoin", reward ? 3000 : 0},
                                                 {"bonusBomb", reward ? 1 : 0},
                                                 {"bonusBoost2", reward ? 2 : 0},
                                                 {"bonusBoost5", reward ? 3 : 0}});
        }
        return rows;
    }

    // Runs until the controls come back (or `seconds` of frames of 0.05 s),
    // then 4.0 s more for what comes late.
    void runSession(float seconds = 60.0f) {
        for (float time = 0; time < seconds && !sessionOver(); time += kFrame) {
            serve();
            stepFrame(kFrame);
            noteRequests();
        }
        runFor(4.0f);
    }
    void runFor(float seconds) {
        for (float time = 0; time < seconds; time += kFrame) {
            serve();
            stepFrame(kFrame);
            noteRequests();
        }
    }
    bool sessionOver() const {
        return std::find(trace.begin(), trace.end(), "MSG_ALLACTION_STOPPED") != trace.end();
    }
    static void post(const char* name, engine::Ref* object = nullptr) {
        engine::NotificationCenter::getInstance()->postNotification(name, object);
    }

    // The stand-in server: the coins follow every report's change; the
    // report with index `levelUpAtReport` (from 0) takes the player to level
    // `levelReached`.
    void serve() {
        for (size_t place = 0; place < library.sent.size(); ++place) {
            if (wasAnswered(place)) {
                continue;
            }
            const std::string& route = library.sent[place].route;
            std::string reply = R"({"code":200})";
            if (route == kUpdateRoute) {
                serverCoins += sentValue(place, "coinChange");
                reportedExp += sentValue(place, "xpChange");
                if (reportsAnswered++ == levelUpAtReport) {
                    level = levelReached;
                }
                reply = R"({"code":200,"coins":)" + std::to_string(serverCoins) + R"(,"xpLevel":)" +
                        std::to_string(level) + R"(,"currentLevelXp":10)" + moreReportReplyFields(place) + "}";
            } else if (route == "casino.userHandler.getLevelInformation") {
                reply = R"({"code":200,"levels":[]})";
            }
            library.reply(place, reply);
            answered.push_back(place);
        }
    }

    // What a fixture adds to the reply to the report at `place`: "" or
    // fields, each led by a comma.
    virtual std::string moreReportReplyFields(size_t /*place*/) { return {}; }

    static constexpr float kFrame = 0.05f;
    static constexpr const char* kTraced[] = {
        "MSG_DISABLE_ALL_BTN", "MSG_ON_SPIN_STARTED", "MSG_STOP_DRAW_LINE", "MSG_UPDATE_WIN_LABEL", "MSG_DO_EXP_ANIMATION",
        "MSG_UPDATE_FREE_SPIN", "MSG_HIDE_LIVE_MORE", "MSG_SHOW_WILD_INLINE", "MSG_ON_WILD_ANIMATION_END",
        "MSG_SHOW_FIVEOFALINE", "MSG_ON_FIVEOFALINE_END", "MSG_DO_COINS_ANIMATION", "MSG_DRAW_LINE", "MSG_FINISH_ONE_CIRCLE_DRAW_LINE",
        "MSG_BONUS_END", "MSG_ON_FREE_SPIN_START", "MSG_SHOW_LEVELUP", "MSG_DISMISS_LEVELUP",
        "MSG_ON_LEVELUP_DISMISSED", "MSG_UPDATE_BOMB_COUNT", "MSG_UPDATE_WILD_COUNT", "MSG_UPDATE_BOOST5_COUNT",
        "MSG_SPIN_SESSION_END", "MSG_ONFREESPIN_DLG_END", "MSG_SHOW_BIG_WIN", "MSG_SHOW_MEGA_WIN",
        "MSG_BIG_MEGA_WIN_END", "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED", "MSG_SPIN_ABANDONED",
        "MSG_BONUS_UNCONFIRMED"};

    slots_kelvo::SlotTheme* machine = nullptr;
    slots_kelvo::SlotsSymbolLayer* reels = nullptr;
    slots_kelvo::SymbolLineLayer* lines = nullptr;
    engine::Node* bar = nullptr;
    engine::Node* recorder = nullptr;
    std::vector<std::string> trace;
    long long serverCoins = 1000000;
    long long reportedExp = 0;
    int level = 12;
    int levelReached = 13;
    int levelUpAtReport = -1;
    int reportsAnswered = 0;
    int lastRow = 50;
    bool nextLevelClose = false;

private:
    // Requests sent since the last entry go into the trace first.
    void noteRequests() {
        for (; seenRequests < library.sent.size(); ++seenRequests) {
            const std::string& route = library.sent[seenRequests].route;
            trace.push_back(route == kUpdateRoute ? "report " + std::to_string(sentValue(seenRequests, "coinChange"))
                                                  : "request " + route.substr(route.rfind('.') + 1));
        }
    }
    void record(const char* name, const engine::NotificationPayload& payload) {
        noteRequests();
        trace.push_back(payload.isInt() ? std::string(name) + " " + std::to_string(payload.asInt()) : std::string(name));
    }

    size_t seenRequests = 0;
};
