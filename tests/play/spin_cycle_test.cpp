/*
 * Takes the reels through whole spins by posted notifications and played server answers, then
 * checks column states, cells, coins, messages and sounds. MSG_SPIN starts all five columns and
 * MSG_SPIN_ONE a single one; they scroll until an acceptance lets them stop, while a refusal or
 * about a thousand unanswered steps ends the spin and returns the stake. Time moves only through
 * run() and stepFrame(), so the order of post, answer and run decides what a test sees. The spin's
 * state lives in the static PlayScreenState, and tests that spin again without a result sequence
 * set it back themselves. The last tests build their own layer to check how wilds in column 2 are
 * shown.
 */
#include "ServerReelFixture.h"

#include "core/SpinResult.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "play/StripPosition.h"
#include "play/SymbolSprite.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsSymbolLayer;
using slots_kelvo::SpinResult;
using slots_kelvo::STATE;
using slots_kelvo::SymbolSprite;

constexpr float kFrame = 1.0f / 60.0f;

// A machine entered with plenty of coins; the server's answers to the
// spin report are played by the test as "updateCB" events.
class SpinCycleTest : public ServerReelFixture {
protected:
    void SetUp() override {
        ServerReelFixture::SetUp();
        layer = enter("ocean");
        // Both sums are needed: a paid spin checks the shown coins and works out the target from
        // them, while a free spin leaves the target as it is. With equal round sums a test can
        // state a change as an offset from 1000000.
        PlayScreenState::shownCoins = 1000000;
        PlayScreenState::targetCoins = 1000000;
        watcher = engine::Node::create();
        // The node is in no scene, so this reference keeps it alive as the observers' key until
        // TearDown() releases it.
        watcher->retain();
        for (const char* name :
             {"MSG_SHOW_OUTOFCOIN", "MSG_DISABLE_ALL_BTN", "MSG_ON_SPIN_STARTED", "MSG_ENABLE_ALL_BTN",
              "MSG_START_NEW_SPIN_BY_TOUCH", "MSG_UPDATE_COIN_LABEL", "MSG_HIDE_LIVE_MORE", "MSG_SHOW_WILD_MAGIC",
              "MSG_SHOW_WILD_INLINE", "MSG_DROP_WILDSPELL", "MSG_UPDATE_FREE_SPIN", "MSG_SPIN_ABANDONED"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                watcher,
                [this, name](const engine::NotificationPayload& payload) {
                    // A number in the payload becomes part of the recorded text, so wasPosted()
                    // has to be asked for "MSG_UPDATE_FREE_SPIN 3", not for the bare name.
                    posted.push_back(payload.isInt() ? std::string(name) + " " + std::to_string(payload.asInt())
                                                     : std::string(name));
                },
                name);
        }
    }
    void TearDown() override {
        // The callbacks hold this fixture's pointer, so they have to go before the fixture does; a
        // later post would otherwise write into a destroyed object.
        engine::NotificationCenter::getInstance()->removeAllObservers(watcher);
        watcher->release();
        engine::SimpleAudioEngine::end();
        ServerReelFixture::TearDown();
    }

    static void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }
    // The server's answer to the last spin report.
    void answer(int code) { answerReport(code); }
    // An "updateCB" that answers request `number` (0: none the client sent).
    static void dispatchReply(int code, std::uintptr_t number) {
        slots_kelvo::SlotsKelvoResponse* reply = slots_kelvo::SlotsKelvoResponse::create();
        reply->result["code"] = code;
        reply->requestNumber = number;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("updateCB", reply);
    }
    static void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.35 s is 21 frames even if the division
        // comes out slightly below 21.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) {
            stepFrame(kFrame);
        }
    }
    std::vector<STATE> states() const { return layer->columnStates; }
    static std::vector<STATE> all(STATE state) { return std::vector<STATE>(5, state); }
    static SymbolSprite* cell(int col, int row) {
        // The sprites are stored column after column, four to a column: column 2, row 1 is at
        // index 2 * 4 + 1 = 9. An index outside the list throws instead of reading past it.
        return PlayScreenState::reelSprites.at(static_cast<size_t>(col * 4 + row));
    }
    // What rows 1 to 3 of a column show.
    static std::vector<std::string> window(int col) {
        return {cell(col, 1)->symbolName, cell(col, 2)->symbolName, cell(col, 3)->symbolName};
    }
    // The strip positions around `stop` of a column: what its window shows at rest on it.
    std::vector<std::string> around(int col, int stop) {
        // The stop belongs in the middle row, with one neighbour on each side. Wrapping joins the
        // ends of the strip: stop 0 gives the positions length - 1, 0 and 1.
        const int length = controller->getReelStripsLength();
        std::vector<std::string> symbols;
        for (int offset = -1; offset <= 1; ++offset) {
            symbols.push_back(
                controller->getSymbolStrByPos(col, slots_kelvo::wrapStripPosition(stop + offset, length)));
        }
        return symbols;
    }
    bool wasPosted(const std::string& name) const {
        return std::find(posted.begin(), posted.end(), name) != posted.end();
    }
    static std::vector<std::string> audioCalls(const std::string& prefix) {
        // The cast is not checked at run time, so the headless backend must be the one installed.
        auto* audio =
            static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
        std::vector<std::string> found;
        // rfind() with position 0 can match only at the start of the text, which makes this a test
        // for the prefix.
        std::copy_if(audio->getCalls().begin(), audio->getCalls().end(), std::back_inserter(found),
                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return found;
    }
    // A paid spin accepted by the server and run until every column rests.
    void spinToRest() {
        // The last column rests about 3.2 s after the acceptance, so 4 s covers all five. Neither
        // spinState nor the recorded messages are reset here; callers that go on set them as they
        // need. A failed ASSERT leaves only this helper, not the calling test.
        post("MSG_SPIN");
        answer(200);
        run(4.0f);
        ASSERT_EQ(states(), all(slots_kelvo::STOPPED));
    }

    SlotsSymbolLayer* layer = nullptr;
    engine::Node* watcher = nullptr;
    std::vector<std::string> posted;
};

TEST_F(SpinCycleTest, a_spin_scrolls_until_the_server_accepts_then_shows_exactly_the_drawn_stops) {
    post("MSG_SPIN");
    // The result is there as soon as the spin starts, before the server has answered. The answer
    // only lets the reels stop on stops that are already drawn.
    SpinResult* result = PlayScreenState::spinResult;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PlayScreenState::spinState, 1);
    EXPECT_EQ(states(), all(slots_kelvo::SCROLLING));
    EXPECT_EQ(PlayScreenState::targetCoins, 1000000 - controller->getTotalBet());
    EXPECT_TRUE(wasPosted("MSG_DISABLE_ALL_BTN") && wasPosted("MSG_ON_SPIN_STARTED"));

    // Neither time nor the player's stop request stops reels the server has
    // not accepted: the stop is taken (spin state 2) and waits for the acceptance.
    run(5.0f);
    post("MSG_SPIN");
    EXPECT_EQ(PlayScreenState::spinState, 2);
    run(5.0f);
    EXPECT_EQ(states(), all(slots_kelvo::SCROLLING));

    answer(200);
    EXPECT_EQ(PlayScreenState::spinState, 2);
    EXPECT_EQ(states(), all(slots_kelvo::STOP_REQUESTED));
    // A column notices the request only at the end of its current scroll step, which lasts 0.1 s.
    run(0.1f);
    EXPECT_EQ(states(), all(slots_kelvo::STOPPING));
    // Column 4 needs 1.2 + 4 * 0.5 = 3.2 s from the moment it noticed the request, so the 3.4 s
    // run since the answer are enough for all columns.
    run(3.3f);
    EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(window(col), around(col, result->stops[static_cast<size_t>(col)])) << "column " << col;
        for (int row = 0; row < 4; ++row) {
            // The right names are not enough: the cells must also rest exactly on their grid
            // places, not partly between two rows.
            EXPECT_EQ(cell(col, row)->getPosition(), layer->getSpriteCoor(row, col)) << col << " " << row;
        }
    }
    // One stop sound a column; a drawn bonus symbol may add its own sound.
    const std::vector<std::string> effects = audioCalls("playEffect");
    EXPECT_EQ(std::count_if(effects.begin(), effects.end(),
                            [](const std::string& call) { return call.find(" reel_stop.mp3 ") != std::string::npos; }),
              5)
        << ::testing::PrintToString(effects);
    EXPECT_TRUE(wasPosted("MSG_HIDE_LIVE_MORE"));
    // The result sequence takes over from here.
    EXPECT_EQ(PlayScreenState::spinState, 2);
}

TEST_F(SpinCycleTest, columns_come_to_rest_left_to_right_half_a_second_apart) {
    post("MSG_SPIN");
    // 0.35 s ends in the middle of a scroll step, so the request has to wait for the end of that
    // step.
    run(0.35f);
    answer(200);
    std::array<float, 5> restedAt{};
    float elapsed = 0;
    while (elapsed < 5.0f) {
        stepFrame(kFrame);
        elapsed += kFrame;
        for (size_t col = 0; col < 5; ++col) {
            // Zero stands for a column not yet seen at rest, so only its first moment of rest is
            // kept. The time is advanced before the check and so cannot itself be zero here.
            if (restedAt[col] == 0 && layer->columnStates[col] == slots_kelvo::STOPPED) {
                restedAt[col] = elapsed;
            }
        }
    }
    // Each column rests 1.2 s + 0.5 s per column after the step end that saw the request.
    for (size_t col = 1; col < 5; ++col) {
        // Times are seen only at whole frames, hence the allowance of two frames around the half
        // second.
        EXPECT_NEAR(restedAt[col] - restedAt[col - 1], 0.5f, 2 * kFrame) << "column " << col;
    }
    EXPECT_GT(restedAt[0], 1.2f);
    // The upper bound adds to the 1.2 s one scroll step of 0.1 s, the longest wait for the request
    // to be noticed, and two frames.
    EXPECT_LT(restedAt[0], 1.2f + 0.1f + 2 * kFrame);
}

TEST_F(SpinCycleTest, shown_coins_equal_to_the_total_bet_spin_and_one_coin_less_does_not) {
    const int totalBet = controller->getTotalBet();
    PlayScreenState::shownCoins = totalBet - 1;
    post("MSG_SPIN");
    EXPECT_TRUE(wasPosted("MSG_SHOW_OUTOFCOIN"));
    EXPECT_EQ(PlayScreenState::spinState, 0);
    // A spin that cannot be paid for stops before the draw: no result, no scrolling column and no
    // disabled buttons.
    EXPECT_EQ(PlayScreenState::spinResult, nullptr);
    EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
    EXPECT_FALSE(wasPosted("MSG_DISABLE_ALL_BTN"));

    PlayScreenState::shownCoins = totalBet;
    post("MSG_SPIN");
    EXPECT_EQ(PlayScreenState::spinState, 1);
    // The target comes from the shown coins, totalBet - totalBet = 0, even though SetUp() left
    // targetCoins at 1000000.
    EXPECT_EQ(PlayScreenState::targetCoins, 0);
}

TEST_F(SpinCycleTest, a_free_spin_takes_no_stake_and_counts_down_the_free_spins_left) {
    layer->freeSpinsLeft = 3;
    layer->startSpin(true, 1, false);
    // The message carries the number before this spin is taken off: 3 is posted, and 2 is left in
    // the layer.
    EXPECT_TRUE(wasPosted("MSG_UPDATE_FREE_SPIN 3"));
    EXPECT_EQ(layer->freeSpinsLeft, 2);
    EXPECT_EQ(PlayScreenState::targetCoins, 1000000);
    EXPECT_TRUE(PlayScreenState::spinResult->isFreeSpin);
    EXPECT_EQ(states(), all(slots_kelvo::SCROLLING));
}

TEST_F(SpinCycleTest, an_armed_wild_spell_the_player_does_not_own_is_dropped_before_the_draw) {
    withPlayer(slots_kelvo::ValueMap{{"wildSpell", 0}});
    PlayScreenState::wildSpellArmed = true;
    PlayScreenState::multiplier = 5;
    post("MSG_SPIN");
    EXPECT_TRUE(wasPosted("MSG_DROP_WILDSPELL"));
    EXPECT_FALSE(PlayScreenState::spinResult->wildSpellUsed);
    // Only the wild spell is dropped. The multiplier set beside it goes into the result unchanged.
    EXPECT_EQ(PlayScreenState::spinResult->multiplier, 5);
}

TEST_F(SpinCycleTest, an_armed_wild_spell_is_used_and_spent_only_on_a_machine_with_a_wild) {
    std::string noWild = machineText("ocean");
    // Renames the first quoted "Wild", six characters with its quotes. If the text had none,
    // replace() would throw and fail the test instead of leaving two equal cases.
    noWild.replace(noWild.find("\"Wild\""), 6, "\"Joker\"");
    struct Case {
        const char* what;
        std::string machine;
        bool used;
    };
    const Case cases[] = {{"with a wild", machineText("ocean"), true}, {"without a wild", noWild, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(load("ocean", c.machine));
        // Three spells are given in both rounds, so in the second the spell is dropped for the
        // machine's sake and not because the player has run out.
        withPlayer(slots_kelvo::ValueMap{{"wildSpell", 3}});
        posted.clear();
        PlayScreenState::wildSpellArmed = true;
        post("MSG_SPIN");
        EXPECT_EQ(wasPosted("MSG_DROP_WILDSPELL"), !c.used);
        EXPECT_EQ(PlayScreenState::spinResult->wildSpellUsed, c.used);
        // A used wild spell fills the first column of the drawn matrix with wilds. The comparison
        // covers both rounds: all three must be wild with the spell and must not be without it.
        EXPECT_EQ(PlayScreenState::spinResult->matrix[0] == std::vector<std::string>(3, "Wild"), c.used);
        answer(200);
        run(4.0f);
        ASSERT_EQ(states(), all(slots_kelvo::STOPPED));
        // No result sequence ends the spin here, so the idle state is set by hand. While a spin
        // runs, MSG_SPIN asks for a stop and draws nothing new.
        PlayScreenState::spinState = 0;
    }
}

TEST_F(SpinCycleTest, a_refused_report_halts_the_reels_on_their_rows_and_gives_the_stake_back) {
    for (int code : {500, 404}) {
        SCOPED_TRACE(code);
        posted.clear();
        const long long expBefore = PlayScreenState::shownExp;
        post("MSG_SPIN");
        // 0.25 s leaves the cells between two rows when the refusal comes. Only then do the
        // position checks below show that the reels are put back on the grid.
        run(0.25f);
        answer(code);
        EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
        EXPECT_EQ(PlayScreenState::spinState, 0);
        EXPECT_EQ(PlayScreenState::targetCoins, 1000000);
        EXPECT_EQ(PlayScreenState::shownExp, expBefore);
        EXPECT_TRUE(wasPosted("MSG_ENABLE_ALL_BTN"));
        EXPECT_TRUE(wasPosted("MSG_SPIN_ABANDONED"));
        for (int col = 0; col < 5; ++col) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_EQ(cell(col, row)->getPosition(), layer->getSpriteCoor(row, col));
                // An action left running would move the cell off its row again in a later frame.
                EXPECT_EQ(cell(col, row)->getNumberOfRunningActions(), 0u);
            }
        }
    }
}

// The server took the spin after all: its change reaches the shown coins,
// whose stake was given back when the reels gave up.
TEST_F(SpinCycleTest, a_late_acceptance_of_a_spin_given_up_on_is_not_the_answer_to_the_next_but_is_shown) {
    post("MSG_SPIN");
    const size_t givenUp = lastReport();
    const long long givenUpChange = sentValue(givenUp, "coinChange");
    // Each 0.1 s frame is one scroll step, so 1005 of them go past the limit of a thousand and the
    // first spin is given up.
    for (int step = 0; step < 1005; ++step) {
        stepFrame(0.1f);
    }
    ASSERT_EQ(PlayScreenState::spinState, 0);
    ASSERT_EQ(PlayScreenState::targetCoins, 1000000);
    posted.clear();
    post("MSG_SPIN");
    const size_t next = lastReport();
    ASSERT_NE(next, givenUp);
    // Read after the next spin has taken its stake, so that the late answer's effect can be told
    // apart from that stake.
    const long long shownDuringNext = PlayScreenState::targetCoins;

    answerRequest(givenUp, R"({"code":200})");
    // Long enough for every column to have come to rest, had the late acceptance been taken for
    // the next spin's answer.
    run(4.0f);
    EXPECT_EQ(states(), all(slots_kelvo::SCROLLING)) << "the late acceptance stopped the next spin";
    EXPECT_EQ(PlayScreenState::spinState, 1);
    // The stake of the spin given up on was already returned, so the whole change sent in its
    // report is added on top of the target the next spin has set.
    EXPECT_EQ(PlayScreenState::targetCoins, shownDuringNext + givenUpChange);

    // The next spin's own refusal is heard.
    answerRequest(next, R"({"code":503})");
    EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
    EXPECT_EQ(PlayScreenState::spinState, 0);
    EXPECT_TRUE(wasPosted("MSG_SPIN_ABANDONED"));
    // The refusal gives back only the next spin's own stake; the change accepted late for the
    // earlier spin stays in the sum.
    EXPECT_EQ(PlayScreenState::targetCoins, 1000000 + givenUpChange);
}

TEST_F(SpinCycleTest, a_late_refusal_of_a_spin_given_up_on_changes_nothing_shown) {
    post("MSG_SPIN");
    const size_t givenUp = lastReport();
    for (int step = 0; step < 1005; ++step) {
        stepFrame(0.1f);
    }
    ASSERT_EQ(PlayScreenState::targetCoins, 1000000);
    // The stake came back when the reels gave up. Returning it again on this refusal would show
    // 1000000 plus the total bet.
    answerRequest(givenUp, R"({"code":500})");
    run(1.0f);
    EXPECT_EQ(PlayScreenState::targetCoins, 1000000);
    EXPECT_EQ(PlayScreenState::spinState, 0);
}

TEST_F(SpinCycleTest, an_unanswered_report_gives_up_after_a_thousand_steps) {
    post("MSG_SPIN");
    // With one scroll step a frame, 995 frames stay just below the limit and the ten after them
    // cross it. The margin of five on either side means the test does not depend on the exact
    // step.
    for (int frame = 0; frame < 995; ++frame) {
        stepFrame(0.1f);
    }
    EXPECT_EQ(states(), all(slots_kelvo::SCROLLING));
    for (int frame = 0; frame < 10; ++frame) {
        stepFrame(0.1f);
    }
    EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
    EXPECT_EQ(PlayScreenState::spinState, 0);
    EXPECT_TRUE(wasPosted("MSG_ENABLE_ALL_BTN"));
    EXPECT_TRUE(wasPosted("MSG_SPIN_ABANDONED"));
    EXPECT_EQ(PlayScreenState::targetCoins, 1000000);
}

TEST_F(SpinCycleTest, an_acceptance_nobody_waits_for_moves_no_reel) {
    dispatchReply(200, 0);
    run(1.0f);
    EXPECT_EQ(PlayScreenState::spinState, 0);
    EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
}

TEST_F(SpinCycleTest, the_bomb_spins_one_column_again_and_leaves_the_others) {
    spinToRest();
    SpinResult* old = PlayScreenState::spinResult;
    // The new result replaces this one in PlayScreenState. Without a reference of its own the old
    // object could be freed and its address used again, which would make the comparison of the two
    // pointers meaningless.
    old->retain();
    std::vector<std::vector<std::string>> before;
    for (int col = 0; col < 5; ++col) {
        before.push_back(window(col));
    }
    PlayScreenState::spinState = 1;
    engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN_ONE", 2);
    SpinResult* respun = PlayScreenState::spinResult;
    ASSERT_NE(respun, old);
    EXPECT_EQ(respun->respunReel, 2);
    // Only the column named in the message scrolls; the other four stay at rest while the server's
    // answer is awaited.
    EXPECT_EQ(states(), (std::vector<STATE>{slots_kelvo::STOPPED, slots_kelvo::STOPPED, slots_kelvo::SCROLLING,
                                            slots_kelvo::STOPPED, slots_kelvo::STOPPED}));
    EXPECT_EQ(audioCalls("playMusic").back(), "playMusic reel_wait_bonus.mp3 loop=1");
    old->release();

    answer(200);
    run(3.0f);
    EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
    // The re-spun column follows the new result's stops, while the others are compared with the
    // names they showed before the bomb.
    EXPECT_EQ(window(2), around(2, respun->stops[2]));
    for (int col : {0, 1, 3, 4}) {
        EXPECT_EQ(window(col), before[static_cast<size_t>(col)]) << "column " << col;
    }
    // The waiting music lasts only for the re-spin. Once the column rests, the spin music must be
    // back and the layer's flag cleared.
    EXPECT_EQ(audioCalls("playMusic").back(), "playMusic spin.mp3 loop=1");
    EXPECT_FALSE(layer->reelWaitMusicOn);
}

TEST_F(SpinCycleTest, the_bomb_keeps_the_boost_multiplier_and_charges_no_spell_again) {
    // The player owns two of each spell, so one is left after the paid spin and a wrong second
    // charge would show up in the bomb's report.
    withPlayer(slots_kelvo::ValueMap{{"xpLevel", 12}, {"wildSpell", 2}, {"boost5", 2}});
    PlayScreenState::multiplier = 5;
    PlayScreenState::wildSpellArmed = true;
    post("MSG_SPIN");
    EXPECT_EQ(sentValue(lastReport(), "wildSpellChange"), -1);
    EXPECT_EQ(sentValue(lastReport(), "boost5Change"), -1);
    answer(200);
    run(4.0f);
    ASSERT_EQ(states(), all(slots_kelvo::STOPPED));

    PlayScreenState::spinState = 1;
    engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN_ONE", 3);
    SpinResult* respun = PlayScreenState::spinResult;
    EXPECT_EQ(respun->multiplier, 5);
    EXPECT_FALSE(respun->wildSpellUsed) << "the re-spin is drawn without the wild spell";
    const size_t report = lastReport();
    // The re-spin costs one bomb and nothing else: the spells were charged with the paid spin, and
    // a total bet of 0 means no second stake.
    EXPECT_EQ(sentValue(report, "bombChange"), -1);
    EXPECT_EQ(sentValue(report, "wildSpellChange"), 0);
    EXPECT_EQ(sentValue(report, "boost5Change"), 0);
    EXPECT_EQ(sentValue(report, "totalBet"), 0);
    EXPECT_EQ(sentValue(report, "winCoin"), respun->totalWin);
    // The kept boost multiplies the new win by 5, so a win of 30 would be reported as 150. A spin
    // that wins nothing passes as well, as 0 is a multiple of 5.
    EXPECT_EQ(respun->totalWin % 5, 0);
}

TEST_F(SpinCycleTest, a_bomb_waits_for_every_column_to_rest) {
    post("MSG_SPIN");
    answer(200);
    // Column 0 rests after 1.2 s, column 4 only after 3.2 s.
    run(1.5f);
    ASSERT_EQ(layer->columnStates[0], slots_kelvo::STOPPED);
    ASSERT_NE(layer->columnStates[4], slots_kelvo::STOPPED);
    SpinResult* drawn = PlayScreenState::spinResult;
    // The bomb is aimed at column 0, which already rests, so it can be turned away only because
    // other columns are still moving.
    engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN_ONE", 0);
    EXPECT_EQ(PlayScreenState::spinResult, drawn);
    EXPECT_EQ(layer->columnStates[0], slots_kelvo::STOPPED);
    run(2.5f);
    EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
    for (int col = 0; col < 5; ++col) {
        // The columns still on their way must end on the first draw's stops; a result exchanged
        // halfway would show two draws at once.
        EXPECT_EQ(window(col), around(col, drawn->stops[static_cast<size_t>(col)])) << "column " << col;
    }
}

TEST_F(SpinCycleTest, a_refused_bomb_respin_gives_the_spin_music_back_and_is_abandoned) {
    spinToRest();
    // Clears the messages of the first spin, so that an abandoned spin found below can only come
    // from the bomb.
    posted.clear();
    PlayScreenState::spinState = 1;
    engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN_ONE", 2);
    ASSERT_EQ(audioCalls("playMusic").back(), "playMusic reel_wait_bonus.mp3 loop=1");
    answer(500);
    // No time is run after the refusal, so the music has to change back in the handling of the
    // answer itself, not when a column comes to rest.
    EXPECT_EQ(audioCalls("playMusic").back(), "playMusic spin.mp3 loop=1");
    EXPECT_FALSE(layer->reelWaitMusicOn);
    EXPECT_TRUE(wasPosted("MSG_SPIN_ABANDONED"));
    EXPECT_EQ(PlayScreenState::spinState, 0);
    EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
}

TEST_F(SpinCycleTest, a_bomb_for_a_column_outside_the_reels_or_before_any_spin_is_ignored) {
    PlayScreenState::spinState = 1;
    engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN_ONE", 2);
    EXPECT_EQ(PlayScreenState::spinResult, nullptr);
    spinToRest();
    SpinResult* kept = PlayScreenState::spinResult;
    // These are the nearest numbers on either side of the valid columns 0 to 4.
    for (int col : {-1, 5}) {
        engine::NotificationCenter::getInstance()->postNotification("MSG_SPIN_ONE", col);
        EXPECT_EQ(PlayScreenState::spinResult, kept);
        EXPECT_EQ(states(), all(slots_kelvo::STOPPED));
    }
}

TEST_F(SpinCycleTest, a_vertical_swipe_on_idle_reels_asks_for_a_spin) {
    const engine::Vec2 centre = PlayScreenState::reelWindowOrigin;
    struct Swipe {
        const char* name;
        engine::Vec2 from;
        engine::Vec2 travel;
        int spinState;
        bool asks;
    } swipes[] = {
        {"eleven points up", centre, {0, 11}, 0, true},
        {"eleven points down", centre, {0, -11}, 0, true},
        {"ten points", centre, {0, 10}, 0, false},
        {"sideways", centre, {200, 0}, 0, false},
        {"while spinning", centre, {0, 100}, 1, false},
        {"outside the window", centre + engine::Vec2(0, 400), {0, -100}, 0, false},
    };
    InputDriver input;
    for (const Swipe& swipe : swipes) {
        SCOPED_TRACE(swipe.name);
        posted.clear();
        // Set anew for each row, because the same swipe asks for a spin on idle reels and for
        // nothing while one runs.
        PlayScreenState::spinState = swipe.spinState;
        input.drag(swipe.from, swipe.from + swipe.travel);
        stepFrame();
        EXPECT_EQ(wasPosted("MSG_START_NEW_SPIN_BY_TOUCH"), swipe.asks);
    }
}

TEST_F(SpinCycleTest, a_lost_connection_freezes_the_reels_where_they_are) {
    post("MSG_SPIN");
    run(0.25f);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("onDisconnect");
    EXPECT_TRUE(PlayScreenState::quitting);
    const std::vector<std::string> before = window(0);
    // Moving reels would take about 40 steps of 0.1 s in this time, so unchanged names show that
    // they stand still.
    run(4.0f);
    EXPECT_EQ(window(0), before);
    // This message is posted when a spin's columns have come to rest, so its absence shows that
    // the frozen spin did not run on to its end.
    EXPECT_FALSE(wasPosted("MSG_HIDE_LIVE_MORE"));
}

} // namespace

namespace {

// The "grich" machine on the reels of the "ocean" fixture, with its "Wild3".
class GrichSpinTest : public ServerReelFixture {
protected:
    // The names column 2 shows over one spin, free or paid, answered only
    // once the column has stepped through its whole strip.
    std::set<std::string> column2DuringASpin(bool freeSpin) {
        // Refilled for each spin, so that a paid one is not turned away for lack of coins.
        PlayScreenState::shownCoins = 1000000;
        layer->startSpin(freeSpin, 1, false);
        std::set<std::string> seen;
        const auto look = [&seen] {
            for (int row = 0; row < 4; ++row) {
                seen.insert(PlayScreenState::reelSprites.at(static_cast<size_t>(2 * 4 + row))->symbolName);
            }
        };
        // The four cells the column showed before the spin are recycled first.
        for (int step = 0; step < 4; ++step) {
            stepFrame(0.1f);
        }
        // One step more than the strip is long, so every position enters the column at least once
        // while the answer is held back. A name missing from the set was therefore really not
        // shown.
        for (int step = 0; step <= controller->getReelStripsLength(); ++step) {
            stepFrame(0.1f);
            look();
        }
        answerReport(200);
        // Four seconds let all columns stop. Looking at every frame of the way also covers the
        // names brought in while stopping.
        for (int frame = 0; frame < 60 * 4; ++frame) {
            stepFrame(1.0f / 60.0f);
            look();
        }
        return seen;
    }
    slots_kelvo::SlotsSymbolLayer* layer = nullptr;
};

TEST_F(GrichSpinTest, a_free_spin_shows_the_wilds_entering_column_2_as_wild3) {
    ASSERT_TRUE(load("grich", grichMachineText()));
    // This fixture does not go through enter(), so the machine just loaded is made the current
    // theme by hand before the layer is created.
    PlayScreenState::theme = machines.back();
    layer = slots_kelvo::SlotsSymbolLayer::create();
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    std::set<std::string> strip;
    for (int position = 0; position < controller->getReelStripsLength(); ++position) {
        strip.insert(controller->getSymbolStrByPos(2, position));
    }
    // Without a wild on this strip, the later check that no "Wild" is seen would pass without
    // proving anything.
    ASSERT_TRUE(strip.count("Wild")) << "the fixture's column 2 needs a wild";

    const std::set<std::string> free = column2DuringASpin(true);
    EXPECT_TRUE(free.count("Wild3"));
    EXPECT_FALSE(free.count("Wild"));
    ASSERT_EQ(layer->columnStates, std::vector<STATE>(5, slots_kelvo::STOPPED));
    // The first spin is at rest but still counts as running, so the state is set to idle before
    // the paid spin.
    PlayScreenState::spinState = 0;
    // The paid spin runs on the same layer after the free one, so the other name must not stick to
    // the strip.
    EXPECT_TRUE(column2DuringASpin(false).count("Wild"));
}

TEST_F(GrichSpinTest, without_a_wild3_a_free_spin_shows_column_2_s_wilds_as_they_are) {
    // The machine goes by the name "grich" here but has the "ocean" reels, without a "Wild3". The
    // name alone must not bring about the exchange.
    ASSERT_TRUE(load("grich", machineText("ocean")));
    PlayScreenState::theme = machines.back();
    layer = slots_kelvo::SlotsSymbolLayer::create();
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    const std::set<std::string> free = column2DuringASpin(true);
    EXPECT_FALSE(free.count("Wild3"));
    EXPECT_TRUE(free.count("Wild"));
    // The drawn result must agree with what the reels show and record no exchange either.
    EXPECT_FALSE(PlayScreenState::spinResult->wild3Changed);
}

} // namespace
