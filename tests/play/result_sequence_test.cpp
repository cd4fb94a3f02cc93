#include "SequenceFixture.h"

#include "core/ScoredLine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "play/SymbolSprite.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PlayScreenState;

struct Scenario {
    const char* name;
    std::vector<Window> draws;
    // 0: a paid spin; otherwise that many gift free spins.
    int giftFreeSpins = 0;
    std::vector<std::string> expected;
    // The machine's tag (its reels are those of "ocean").
    const char* tag = "ocean";
    // The server takes the player to level 13 with its answer to this report (from 0).
    int levelUpAtReport = -1;
    // The level table reaches only this level.
    int lastRow = 50;
};

void PrintTo(const Scenario& s, std::ostream* out) {
    *out << s.name;
}

class ResultSequenceTest : public SequenceFixture, public ::testing::WithParamInterface<Scenario> {};

TEST_P(ResultSequenceTest, presents_the_session_in_order_and_shows_the_coins_the_server_holds) {
    const Scenario& s = GetParam();
    levelUpAtReport = s.levelUpAtReport;
    nextLevelClose = s.levelUpAtReport >= 0;
    lastRow = s.lastRow;
    enterMachine(s.tag, s.draws);
    if (s.giftFreeSpins > 0) {
        engine::NotificationCenter::getInstance()->postNotification("MSG_START_GIFT_FREESPIN", s.giftFreeSpins);
    } else {
        post("MSG_SPIN");
    }
    runSession();
    EXPECT_EQ(trace, s.expected);
    EXPECT_EQ(PlayScreenState::targetCoins, serverCoins);
    if (s.levelUpAtReport < 0) {
        // A level-up sets the bar from the player record instead.
        EXPECT_EQ(PlayScreenState::shownExp, reportedExp);
    }
    EXPECT_EQ(PlayScreenState::spinState, 0);
}

// The bet is 500 on 25 lines: a paid spin stakes 12500; the line of A x 3 pays 3500.
std::vector<Scenario> scenarios() {
    return {
        {"a_paid_spin_with_a_line_win",
         {draws::oneLine()},
         0,
         // The session ends while the lines cycle; their first round, 3.0 s
         // later, leads to nothing.
         {"MSG_DISABLE_ALL_BTN", "MSG_ON_SPIN_STARTED", "MSG_STOP_DRAW_LINE", "MSG_UPDATE_WIN_LABEL",
          "MSG_DO_EXP_ANIMATION", "report -9000", "MSG_HIDE_LIVE_MORE", "MSG_DO_COINS_ANIMATION",
          "MSG_UPDATE_WIN_LABEL 3500", "MSG_DRAW_LINE", "MSG_SPIN_SESSION_END", "MSG_ONFREESPIN_DLG_END",
          "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED", "MSG_FINISH_ONE_CIRCLE_DRAW_LINE"}},
        {"a_session_with_no_win",
         {draws::noWin()},
         0,
         {"MSG_DISABLE_ALL_BTN", "MSG_ON_SPIN_STARTED", "MSG_STOP_DRAW_LINE", "MSG_UPDATE_WIN_LABEL",
          "MSG_DO_EXP_ANIMATION", "report -12500", "MSG_HIDE_LIVE_MORE", "MSG_SPIN_SESSION_END",
          "MSG_ONFREESPIN_DLG_END", "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED"}},
        {"a_bonus_with_free_spins",
         {draws::bonusAndScatters(), draws::noWin(), draws::noWin()},
         0,
         // The bonus game reports its prize (the stand-in game wins the line's
         // bonus value), then the free spins start.
         {"MSG_DISABLE_ALL_BTN", "MSG_ON_SPIN_STARTED", "MSG_STOP_DRAW_LINE", "MSG_UPDATE_WIN_LABEL",
          "MSG_DO_EXP_ANIMATION", "report -12500", "MSG_HIDE_LIVE_MORE", "MSG_STOP_DRAW_LINE", "report 1",
          "MSG_BONUS_END", "MSG_ON_FREE_SPIN_START 2", "MSG_STOP_DRAW_LINE", "MSG_STOP_DRAW_LINE",
          "MSG_UPDATE_WIN_LABEL", "MSG_DO_EXP_ANIMATION", "report 0", "MSG_UPDATE_FREE_SPIN 2",
          "MSG_HIDE_LIVE_MORE", "MSG_STOP_DRAW_LINE", "MSG_UPDATE_WIN_LABEL", "MSG_DO_EXP_ANIMATION", "report 0",
          "MSG_UPDATE_FREE_SPIN 1", "MSG_HIDE_LIVE_MORE", "MSG_SPIN_SESSION_END", "MSG_ONFREESPIN_DLG_END",
          "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED"}},
        {"a_free_spin_with_a_line_win",
         {draws::oneLine()},
         1,
         // The free spin goes on 3.0 s into its lines.
         {"MSG_ON_FREE_SPIN_START 1", "MSG_DISABLE_ALL_BTN", "MSG_STOP_DRAW_LINE", "MSG_STOP_DRAW_LINE",
          "MSG_UPDATE_WIN_LABEL", "MSG_DO_EXP_ANIMATION", "report 3500", "MSG_UPDATE_FREE_SPIN 1",
          "MSG_HIDE_LIVE_MORE", "MSG_DO_COINS_ANIMATION", "MSG_UPDATE_WIN_LABEL 3500", "MSG_DRAW_LINE",
          "MSG_FINISH_ONE_CIRCLE_DRAW_LINE", "MSG_SPIN_SESSION_END", "MSG_ONFREESPIN_DLG_END",
          "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED"}},
        {"a_level_up_inside_a_series",
         {draws::noWin(), draws::noWin()},
         2,
         // The first free spin's report carries level 13's 3000 coins and its
         // spells; the panel closes by itself 5.0 s later and grants them
         // before the next free spin.
         {"MSG_ON_FREE_SPIN_START 2", "MSG_DISABLE_ALL_BTN", "MSG_STOP_DRAW_LINE", "MSG_STOP_DRAW_LINE",
          "MSG_UPDATE_WIN_LABEL", "MSG_DO_EXP_ANIMATION", "report 3000", "MSG_UPDATE_FREE_SPIN 2",
          "MSG_HIDE_LIVE_MORE", "MSG_SHOW_LEVELUP 13", "MSG_DISMISS_LEVELUP", "MSG_ON_LEVELUP_DISMISSED", "MSG_UPDATE_BOMB_COUNT 1",
          "MSG_UPDATE_WILD_COUNT 2", "MSG_UPDATE_BOOST5_COUNT 3", "MSG_STOP_DRAW_LINE", "MSG_UPDATE_WIN_LABEL",
          "MSG_DO_EXP_ANIMATION", "report 0", "MSG_UPDATE_FREE_SPIN 1", "MSG_HIDE_LIVE_MORE",
          "MSG_SPIN_SESSION_END", "MSG_ONFREESPIN_DLG_END", "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED"},
         "ocean",
         0},
        {"a_level_whose_row_is_missing_gives_nothing_and_asks_for_the_rows",
         {draws::noWin(), draws::noWin()},
         2,
         {"MSG_ON_FREE_SPIN_START 2", "MSG_DISABLE_ALL_BTN", "MSG_STOP_DRAW_LINE", "MSG_STOP_DRAW_LINE",
          "MSG_UPDATE_WIN_LABEL", "MSG_DO_EXP_ANIMATION", "report 0", "MSG_UPDATE_FREE_SPIN 2",
          "MSG_HIDE_LIVE_MORE", "MSG_SHOW_LEVELUP 13", "request getLevelInformation", "MSG_DISMISS_LEVELUP",
          "MSG_ON_LEVELUP_DISMISSED",
          "MSG_UPDATE_BOMB_COUNT 0", "MSG_UPDATE_WILD_COUNT 0", "MSG_UPDATE_BOOST5_COUNT 0", "MSG_STOP_DRAW_LINE",
          "MSG_UPDATE_WIN_LABEL", "MSG_DO_EXP_ANIMATION", "report 0", "MSG_UPDATE_FREE_SPIN 1",
          "MSG_HIDE_LIVE_MORE", "MSG_SPIN_SESSION_END", "MSG_ONFREESPIN_DLG_END", "MSG_ENABLE_ALL_BTN",
          "MSG_ALLACTION_STOPPED"},
         "ocean",
         0,
         12},
        {"a_bonus_not_confirmed_ends_the_session_without_its_prize_or_free_spins",
         {draws::bonusAndScatters(), draws::noWin(), draws::noWin()},
         0,
         {"MSG_DISABLE_ALL_BTN", "MSG_ON_SPIN_STARTED", "MSG_STOP_DRAW_LINE", "MSG_UPDATE_WIN_LABEL",
          "MSG_DO_EXP_ANIMATION", "report -12500", "MSG_HIDE_LIVE_MORE", "MSG_STOP_DRAW_LINE",
          "MSG_BONUS_UNCONFIRMED", "MSG_SPIN_SESSION_END", "MSG_ONFREESPIN_DLG_END", "MSG_ENABLE_ALL_BTN",
          "MSG_ALLACTION_STOPPED"},
         "mystery"},
        {"the_cells_experience_flies_before_the_result",
         {draws::oneExp()},
         0,
         {"MSG_DISABLE_ALL_BTN", "MSG_ON_SPIN_STARTED", "MSG_STOP_DRAW_LINE", "MSG_UPDATE_WIN_LABEL",
          "MSG_DO_EXP_ANIMATION", "report -12500", "MSG_HIDE_LIVE_MORE", "MSG_DO_EXP_ANIMATION",
          "MSG_SPIN_SESSION_END", "MSG_ONFREESPIN_DLG_END", "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Sessions, ResultSequenceTest, ::testing::ValuesIn(scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// A stopped spin whose result the test makes, presented from the reels' rest.
class MadeResultTest : public SequenceFixture {
protected:
    void SetUp() override {
        SequenceFixture::SetUp();
        enterMachine("ocean", {draws::noWin()});
        freshResult();
    }
    // A new result without wins as the spin result, the reels resting on it.
    void freshResult() {
        result = new slots_kelvo::SpinResult();
        PlayScreenState::keepSpinResult(result);
        result->release();
        PlayScreenState::spinState = 2;
    }
    // The last column has come to rest.
    void present() { reels->onSpinScrollEnd(4, result); }
    long long count(const std::string& entry) const { return std::count(trace.begin(), trace.end(), entry); }

    slots_kelvo::SpinResult* result = nullptr;
};

TEST_F(MadeResultTest, a_bonus_win_no_scored_line_carries_ends_the_bonus_step_and_the_session_goes_on) {
    result->bonusWin = 3;
    present();
    runSession();
    EXPECT_EQ(trace, (std::vector<std::string>{"MSG_HIDE_LIVE_MORE", "MSG_STOP_DRAW_LINE", "MSG_SPIN_SESSION_END",
                                               "MSG_ONFREESPIN_DLG_END", "MSG_ENABLE_ALL_BTN",
                                               "MSG_ALLACTION_STOPPED"}));
    EXPECT_EQ(PlayScreenState::sessionWin, 0);
    EXPECT_EQ(PlayScreenState::targetCoins, serverCoins);
}

struct FreeSpinCue {
    const char* name;
    // A window cell that shows a scatter, or -1 for none.
    int scatterCell;
    std::vector<std::string> sounds;
};

TEST_F(MadeResultTest, won_free_spins_start_with_the_scatter_sound_only_when_a_scatter_shows) {
    const FreeSpinCue cases[] = {
        {"a_scatter_on_the_reels", 6, {"stopMusic release=0", "scatter.mp3"}},
        // Free spins a bonus game gave, with no scatter on the reels.
        {"no_scatter_on_the_reels", -1, {}},
    };
    auto* audio = static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
    for (const FreeSpinCue& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        // Both free spins draw nothing that pays or adds spins.
        scriptDraws(*controller, {draws::noWin(), draws::noWin()});
        freshResult();
        result->freeSpins = 2;
        // The reels show no scatter but the one the case puts there.
        for (slots_kelvo::SymbolSprite* cell : PlayScreenState::reelSprites) {
            if (cell->symbolName == "Scatter") {
                cell->symbolName = "J";
            }
        }
        if (c.scatterCell >= 0) {
            PlayScreenState::reelSprites.at(static_cast<size_t>(c.scatterCell))->symbolName = "Scatter";
        }
        audio->clearCalls();
        present();
        std::vector<std::string> sounds;
        for (const std::string& call : audio->getCalls()) {
            if (call.rfind("stopMusic", 0) == 0) {
                sounds.push_back(call);
            } else if (call.rfind("playEffect", 0) == 0 && call.find(" scatter.mp3 ") != std::string::npos) {
                sounds.push_back("scatter.mp3");
            }
        }
        EXPECT_EQ(sounds, c.sounds);
        runSession();
        EXPECT_EQ(count("MSG_ON_FREE_SPIN_START 2"), 1);
        EXPECT_EQ(count("MSG_UPDATE_FREE_SPIN 1"), 1);
        EXPECT_EQ(count("MSG_SPIN_SESSION_END"), 1);
        EXPECT_EQ(PlayScreenState::spinState, 0);
    }
}

struct CelebrationCase {
    int sessionWin;
    std::vector<std::string> afterTheSession;
};

TEST_F(MadeResultTest, the_session_win_decides_the_celebration_that_holds_the_controls) {
    // The total bet is 12500: a big win from 62500, a mega win from 125000.
    const CelebrationCase cases[] = {
        {62499, {"MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED"}},
        {62500, {"MSG_SHOW_BIG_WIN", "MSG_BIG_MEGA_WIN_END", "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED"}},
        {125000, {"MSG_SHOW_MEGA_WIN", "MSG_BIG_MEGA_WIN_END", "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED"}},
    };
    for (const CelebrationCase& c : cases) {
        SCOPED_TRACE(c.sessionWin);
        trace.clear();
        freshResult();
        PlayScreenState::sessionWin = 0;
        result->totalWin = c.sessionWin;
        present();
        runSession();
        const auto summary = std::find(trace.begin(), trace.end(), "MSG_ONFREESPIN_DLG_END");
        ASSERT_NE(summary, trace.end());
        EXPECT_EQ(std::vector<std::string>(summary + 1, trace.end()), c.afterTheSession);
        EXPECT_EQ(PlayScreenState::spinState, 0);
    }
}

TEST_F(MadeResultTest, a_level_up_at_the_end_of_a_session_holds_the_controls_until_the_player_collects) {
    controller->getMe()->xpLevel = 13;
    present();
    runFor(20.0f);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "MSG_SHOW_LEVELUP 13");
    EXPECT_FALSE(sessionOver());
    // The collect button, under the middle of the screen.
    InputDriver().tap(960, 540 - 250);
    runSession();
    const std::vector<std::string> closing(std::find(trace.begin(), trace.end(), "MSG_ON_LEVELUP_DISMISSED"),
                                           trace.end());
    EXPECT_EQ(closing, (std::vector<std::string>{"MSG_ON_LEVELUP_DISMISSED", "MSG_UPDATE_BOMB_COUNT 0",
                                                 "MSG_UPDATE_WILD_COUNT 0", "MSG_UPDATE_BOOST5_COUNT 0",
                                                 "MSG_ENABLE_ALL_BTN", "MSG_ALLACTION_STOPPED"}));
}

struct DoubleAnswer {
    const char* effect;
    const char* shows;
    const char* answer;
    std::function<void(slots_kelvo::SpinResult&)> makeResult;
    // What closes an effect that waits for the player, once the session is over.
    const char* closes = nullptr;
};

TEST_F(MadeResultTest, an_effect_that_answers_again_continues_the_session_once) {
    const DoubleAnswer cases[] = {
        {"inline wild", "MSG_SHOW_WILD_INLINE", "MSG_ON_WILD_ANIMATION_END",
         [](slots_kelvo::SpinResult& r) {
             r.wildInLineReels = {2};
             r.wildInLineRows = {1};
         }},
        {"five of a kind", "MSG_SHOW_FIVEOFALINE", "MSG_ON_FIVEOFALINE_END",
         [](slots_kelvo::SpinResult& r) { r.fiveOfAKind = true; }},
        {"level-up panel", "MSG_SHOW_LEVELUP", "MSG_ON_LEVELUP_DISMISSED",
         [this](slots_kelvo::SpinResult&) { controller->getMe()->xpLevel = 13; }, "MSG_DISMISS_LEVELUP"},
    };
    engine::Node* echo = engine::Node::create();
    for (const DoubleAnswer& c : cases) {
        SCOPED_TRACE(c.effect);
        trace.clear();
        freshResult();
        PlayScreenState::shownLevel = 12;
        controller->getMe()->xpLevel = 12;
        c.makeResult(*result);
        // Besides the effect's own answer, two more at once.
        const std::string answer = c.answer;
        engine::NotificationCenter::getInstance()->addObserver(
            echo,
            [answer](const engine::NotificationPayload& payload) {
                for (int i = 0; i < 2; ++i) {
                    engine::NotificationCenter::getInstance()->postNotification(answer, payload.asObject());
                }
            },
            c.shows);
        present();
        runSession();
        if (c.closes) {
            post(c.closes);
            runFor(1.0f);
        }
        engine::NotificationCenter::getInstance()->removeAllObservers(echo);
        EXPECT_EQ(count(c.answer), 3);
        EXPECT_EQ(count("MSG_SPIN_SESSION_END"), 1);
        EXPECT_EQ(count("MSG_ALLACTION_STOPPED"), 1);
        EXPECT_LE(count("MSG_UPDATE_BOMB_COUNT 0"), 1);
    }
}

} // namespace

namespace {

// A bonus whose prize the server did not confirm: the shown coins become
// the server's, nothing joins the session win, the free spins it won are
// not played, the session ends, and a second answer continues nothing.
TEST_F(MadeResultTest, an_unconfirmed_bonus_shows_the_server_s_coins_and_ends_the_session_once) {
    slots_kelvo::bonusLauncher() = [](slots_kelvo::SlotsSymbolLayer*, slots_kelvo::SpinResult*) {};
    auto* line = new slots_kelvo::ScoredLine();
    line->pattern = {1, 1, 1, 1, 1};
    line->bonusScore = 3;
    result->scoredLines.push_back(line);
    result->bonusWin = 3;
    result->freeSpins = 2;
    present();
    runFor(1.0f);
    ASSERT_EQ(count("MSG_SPIN_SESSION_END"), 0) << "the bonus game did not start";
    controller->getMe()->coins = serverCoins + 700;
    PlayScreenState::targetCoins = serverCoins;
    PlayScreenState::sessionWin = 0;
    post(slots_kelvo::MSG_BONUS_UNCONFIRMED, result);
    post(slots_kelvo::MSG_BONUS_UNCONFIRMED, result);
    post("MSG_BONUS_END", result);
    runSession();
    EXPECT_EQ(PlayScreenState::targetCoins, serverCoins + 700);
    EXPECT_EQ(PlayScreenState::sessionWin, 0);
    EXPECT_EQ(count("MSG_ON_FREE_SPIN_START 2"), 0);
    EXPECT_EQ(count("MSG_SPIN_SESSION_END"), 1);
    EXPECT_EQ(count("MSG_ALLACTION_STOPPED"), 1);
}

// A bonus game in a scene of its own pops that scene and posts its end in one
// callback; the pop takes effect at the frame's end, and the server may have
// answered the free spin that follows by the time the frame hands replies over.
TEST_F(MadeResultTest, a_free_spin_after_a_bonus_in_its_own_scene_is_stopped_by_its_answer) {
    engine::Scene* cover = nullptr;
    slots_kelvo::SpinResult* bonusSpin = nullptr;
    slots_kelvo::bonusLauncher() = [&cover, &bonusSpin](slots_kelvo::SlotsSymbolLayer*,
                                                        slots_kelvo::SpinResult* won) {
        bonusSpin = won;
        cover = engine::Scene::create();
        engine::Director::getInstance()->pushScene(cover);
    };
    // The series' first free spin wins the bonus game (no scatter), the second nothing.
    const Window bonusOnly = {{"J", "Bonus", "J"}, {"Q", "Bonus", "Q"}, {"K", "Bonus", "K"},
                                     {"J", "Q", "K"}, {"K", "J", "Q"}};
    scriptDraws(*controller, {bonusOnly, draws::noWin()});
    for (slots_kelvo::SymbolSprite* cell : PlayScreenState::reelSprites) {
        if (cell->symbolName == "Scatter") {
            cell->symbolName = "J";
        }
    }
    result->freeSpins = 2;
    present();
    for (float time = 0; time < 30.0f && !cover; time += kFrame) {
        runFor(kFrame);
    }
    ASSERT_NE(cover, nullptr) << "the first free spin's bonus game did not start";
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), cover);

    // The game's report took its prize; it leaves and says so in one callback.
    serverCoins += bonusSpin->bonusWin;
    engine::Director::getInstance()->popScene();
    post("MSG_BONUS_END", bonusSpin);
    serve();
    stepFrame(kFrame);
    runSession(120.0f);
    EXPECT_EQ(count("MSG_SPIN_ABANDONED"), 0);
    EXPECT_EQ(count("MSG_UPDATE_FREE_SPIN 1"), 1);
    EXPECT_EQ(count("MSG_SPIN_SESSION_END"), 1);
    EXPECT_EQ(PlayScreenState::targetCoins, serverCoins);
}

} // namespace
