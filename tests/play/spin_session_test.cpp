/*
 * Drives the control bar through spin sessions without running the reels: the tests post the
 * messages the reels would send and set the shared PlayScreenState themselves. The fixture records
 * the watched messages in posted, and the tests compare that record, the buttons, labels, pictures
 * and music with what each kind of session should leave. A session runs from spinStarts() to
 * endSession(), and auto-spin is switched on by a long press in between. PlayScreenState is static
 * and shared, so tables that run in one test set the fields they depend on again for each row.
 */
#include "ControlBarFixture.h"

#include "engine/armature/Armature.h"
#include "engine/menu/MenuItem.h"
#include "engine/storage/UserDefault.h"
#include "play/SymbolSprite.h"
#include "state/Gift.h"
#include "state/LiveRoomInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;
using slots_kelvo::SpinResult;

class SpinSessionTest : public ControlBarFixture {
protected:
    void SetUp() override {
        ControlBarFixture::SetUp();
        watch({"MSG_SPIN", "MSG_ONFREESPIN_DLG_END", "MSG_SHOW_FREE_END_DLG", "MSG_SHOW_RATEUS",
               "MSG_START_GIFT_FREESPIN", "MSG_REMOVE_WILDSPELL_ANIMATION", "MSG_STOP_DRAW_LINE"});
    }

    // A finger held on the spin button for 0.6 s, then lifted.
    void longPress(engine::Node* item) {
        const engine::Vec2 at = centreOf(item);
        input.touchDown(at.x, at.y);
        // 36 frames make the 0.6 s at 60 frames a second; the frame counts in the tests below use
        // the same rate.
        input.stepFrames(36);
        input.touchUp(at.x, at.y);
    }

    // The end of a session as the reels announce it, up to the stop of every effect.
    void endSession(SpinResult* result) {
        post("MSG_SPIN_SESSION_END", result);
        post("MSG_ENABLE_ALL_BTN");
        // The machine has to be idle before the last message, since a spin state of 1 makes the
        // bar refuse to start anything.
        PlayScreenState::spinState = 0;
        post("MSG_ALLACTION_STOPPED");
    }

    // The spin as the reels start it after "MSG_SPIN".
    static void spinStarts() {
        // MSG_SPIN itself is not posted here, so spins() counts just the spins the bar asks for.
        PlayScreenState::spinState = 1;
        post("MSG_DISABLE_ALL_BTN");
        post("MSG_ON_SPIN_STARTED");
    }

    // A message with a payload is recorded together with it, as in "MSG_START_GIFT_FREESPIN 8", so
    // this matches only a bare MSG_SPIN. The count runs from the last posted.clear().
    int spins() const { return static_cast<int>(std::count(posted.begin(), posted.end(), "MSG_SPIN")); }

    std::vector<bool> usable() const {
        std::vector<bool> states;
        // The order is that of the SessionCase lists, with the spin button first and the bomb
        // last. The bomb button is read without a check, so a test must have put one in the bar.
        for (engine::MenuItem* item : std::initializer_list<engine::MenuItem*>{
                 bar->spinItem, bar->maxBetItem, bar->betItem, bar->linesItem, bar->lobbyItem, bar->payTableItem,
                 bar->settingsItem, bar->coinShopItem, bar->bombButton}) {
            states.push_back(item->isEnabled());
        }
        return states;
    }
};

struct SessionCase {
    const char* name;
    bool autoSpin;
    int freeSpins;
    int sessionWin;
    int bonusWin;
    // spin, max bet, bet, lines, lobby, pay table, settings, coin shop, bomb.
    std::vector<bool> whileSpinning;
    std::vector<bool> afterwards;
    const char* posted;
};

TEST_F(SpinSessionTest, the_buttons_are_usable_between_sessions_by_the_rules_of_each_kind_of_session) {
    const std::vector<bool> none(9, false);
    const std::vector<bool> all(9, true);
    // Any win, from the reels or from the bonus game, leaves the bomb unusable; after a session
    // without one all nine buttons come back.
    std::vector<bool> withoutBomb = all;
    withoutBomb.back() = false;
    std::vector<bool> onlySpin = none;
    onlySpin.front() = true;
    const SessionCase cases[] = {
        {"a losing session", false, 0, 0, 0, none, all, "MSG_ONFREESPIN_DLG_END object"},
        {"a winning session", false, 0, 2500, 0, none, withoutBomb, "MSG_ONFREESPIN_DLG_END object"},
        {"a bonus game won", false, 0, 0, 4000, none, withoutBomb, "MSG_ONFREESPIN_DLG_END object"},
        {"free spins", false, 10, 3000, 0, none, withoutBomb, "MSG_SHOW_FREE_END_DLG object"},
        {"auto-spin: the spin button stops it", true, 0, 0, 0, onlySpin, all, "MSG_ONFREESPIN_DLG_END object"},
        {"free spins during auto-spin", true, 10, 0, 0, none, all, "MSG_SHOW_FREE_END_DLG object"},
    };
    enter("vegas");
    engine::MenuItem* bomb = engine::MenuItem::create();
    bar->addChild(bomb);
    bar->bombButton = bomb;
    for (const SessionCase& c : cases) {
        // Set before the spin starts, because it decides whether the spin button stays usable as
        // the way to stop auto-spin. Free spins take even that button away.
        PlayScreenState::autoSpin = c.autoSpin;
        spinStarts();
        if (c.freeSpins > 0) {
            post("MSG_ON_FREE_SPIN_START", c.freeSpins);
        }
        EXPECT_EQ(usable(), c.whileSpinning) << c.name;
        PlayScreenState::sessionWin = c.sessionWin;
        SpinResult* result = lastResult(c.sessionWin, c.bonusWin, c.freeSpins > 0);
        // Cleared just before the end, so that posted.front() is the first message the end of the
        // session brings about.
        posted.clear();
        // Auto-spin goes off before the session ends, so the second list describes an idle bar for
        // every row and no next spin is left waiting to disturb the following one.
        PlayScreenState::autoSpin = false;
        endSession(result);
        EXPECT_EQ(usable(), c.afterwards) << c.name;
        ASSERT_FALSE(posted.empty()) << c.name;
        EXPECT_EQ(posted.front(), c.posted) << c.name;
        EXPECT_FALSE(bar->freeSpinMode) << c.name;
    }
}

TEST_F(SpinSessionTest, a_fixed_bet_machine_keeps_its_bet_button_disabled) {
    std::string config = machineText("vegas");
    // The 15 characters are exactly the length of the text searched for. If the configuration no
    // longer contained it, replace() would throw, so the test cannot pass on a machine without a
    // fixed bet.
    config.replace(config.find("\"fixbet\": false"), 15, "\"fixbet\": true");
    enter("vegas", config);
    spinStarts();
    endSession(lastResult(0));
    EXPECT_FALSE(bar->betItem->isEnabled());
    EXPECT_TRUE(bar->linesItem->isEnabled());
}

TEST_F(SpinSessionTest, free_spin_mode_shows_the_free_spin_picture_and_count_until_the_session_ends) {
    enter("vegas");
    spinStarts();
    post("MSG_ON_FREE_SPIN_START", 7);
    EXPECT_TRUE(bar->freeSpinMode);
    // The disabled picture is the one to check, because the spin button cannot be pressed during
    // free spins.
    EXPECT_EQ(pictureOf(bar->spinItem->getDisabledImage()), "bt_spin_free.png");
    EXPECT_TRUE(bar->freeSpinLabel->isVisible());
    EXPECT_EQ(bar->freeSpinLabel->getString(), "7");
    audio()->clearCalls();
    endSession(lastResult(0, 0, true));
    EXPECT_EQ(pictureOf(bar->spinItem->getDisabledImage()), "bt_spin_dis.png");
    EXPECT_FALSE(bar->freeSpinLabel->isVisible());
    EXPECT_EQ(audio()->getMusic(), "spin.mp3");
    EXPECT_TRUE(audio()->isMusicLooping());
}

TEST_F(SpinSessionTest, a_long_press_on_spin_switches_auto_spin_on_and_spins_once) {
    enter("vegas");
    longPress(bar->spinItem);
    // The frame after the release gives a wrongly counted second press the chance to show up as
    // another MSG_SPIN.
    input.stepFrames(1);
    EXPECT_TRUE(PlayScreenState::autoSpin);
    EXPECT_EQ(spins(), 1) << "the release after the long press spins nothing";
    EXPECT_EQ(audio()->getMusic(), "auto_free_spin.mp3");
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_EQ(pictureOf(bar->spinItem->getNormalImage()), "bt_spin_auto_nor.png");
    EXPECT_EQ(pictureOf(bar->spinItem->getSelectedImage()), "bt_spin_auto_hl.png");
}

struct NextSpinCase {
    const char* name;
    int totalWin;
    int framesWithout;
    int framesBy;
};

TEST_F(SpinSessionTest, auto_spin_spins_again_one_second_after_a_session_and_four_after_a_win) {
    // Each pair of frame counts brackets the wait by three frames: 57 and 63 around the 60 frames
    // of one second, 237 and 243 around the 240 of four.
    const NextSpinCase cases[] = {
        {"a losing spin", 0, 57, 63},
        {"a big winning spin", 60000, 237, 243},
    };
    // Makes a rating due, so that its absence at the end is down to auto-spin. The big win has to
    // stay the last row, because posted is cleared for each row and the final count sees only that
    // one.
    engine::UserDefault::getInstance()->setBoolForKey("rate_us_try", true);
    enter("vegas");
    longPress(bar->spinItem);
    for (const NextSpinCase& c : cases) {
        spinStarts();
        // Also drops the spin that the long press itself asked for, which would otherwise be
        // counted in the first row.
        posted.clear();
        PlayScreenState::sessionWin = c.totalWin;
        endSession(lastResult(c.totalWin));
        input.stepFrames(c.framesWithout);
        EXPECT_EQ(spins(), 0) << c.name;
        input.stepFrames(c.framesBy - c.framesWithout);
        EXPECT_EQ(spins(), 1) << c.name;
        EXPECT_TRUE(PlayScreenState::autoSpin) << c.name;
    }
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "MSG_SHOW_RATEUS"), 0) << "auto-spin never asks for a rating";
}

TEST_F(SpinSessionTest, pressing_spin_during_auto_spin_stops_it_and_the_waiting_spin) {
    enter("vegas");
    longPress(bar->spinItem);
    spinStarts();
    // During auto-spin the button stays enabled while the reels turn, since pressing it is how the
    // player stops. Once it has done so it is disabled like the others until the session ends.
    EXPECT_TRUE(bar->spinItem->isEnabled());
    press(bar->spinItem);
    EXPECT_FALSE(PlayScreenState::autoSpin);
    EXPECT_FALSE(bar->spinItem->isEnabled()) << "the running spin is left to finish";
    EXPECT_EQ(audio()->getMusic(), "spin.mp3");
    EXPECT_EQ(pictureOf(bar->spinItem->getNormalImage()), "bt_spin_nor.png");
    EXPECT_EQ(pictureOf(bar->spinItem->getSelectedImage()), "bt_spin_hl.png");

    endSession(lastResult(0));

    // Stopped and started again while the next spin waits: the old wait spins nothing.
    longPress(bar->spinItem);
    spinStarts();
    endSession(lastResult(0));
    // The press comes halfway through the wait of 60 frames. The old spin would fall due about 30
    // frames later, during the 36 frames of the next long press, and would raise the count to 2 if
    // the press had not cancelled it.
    input.stepFrames(30);
    press(bar->spinItem);
    EXPECT_FALSE(PlayScreenState::autoSpin);
    posted.clear();
    longPress(bar->spinItem);
    input.stepFrames(120);
    EXPECT_EQ(spins(), 1);
}

TEST_F(SpinSessionTest, a_spin_that_could_not_run_stops_auto_spin_with_its_look_and_music) {
    for (const char* refusal : {"MSG_SHOW_OUTOFCOIN", "MSG_SPIN_ABANDONED"}) {
        enter("vegas");
        longPress(bar->spinItem);
        spinStarts();
        endSession(lastResult(0));
        // Three frames past the one-second wait, so the next spin has been asked for and auto-spin
        // is still on when the refusal arrives.
        input.stepFrames(63);
        ASSERT_TRUE(PlayScreenState::autoSpin) << refusal;
        // The reels refuse the waiting spin, or give up on it.
        PlayScreenState::spinState = 0;
        post(refusal);
        post("MSG_ENABLE_ALL_BTN");
        EXPECT_FALSE(PlayScreenState::autoSpin) << refusal;
        EXPECT_EQ(audio()->getMusic(), "spin.mp3") << refusal;
        EXPECT_EQ(pictureOf(bar->spinItem->getNormalImage()), "bt_spin_nor.png") << refusal;
        EXPECT_TRUE(bar->spinItem->isEnabled()) << refusal;
        posted.clear();
        // 300 frames outlast both the one-second and the four-second wait, so a spin still pending
        // would show.
        input.stepFrames(300);
        EXPECT_EQ(spins(), 0) << refusal << ": no further spin";
        // The next refusal enters the machine again and gets a new bar, so the old one must not
        // stay in the scene and react to the same messages.
        bar->removeFromParent();
    }
}

struct LongPressCase {
    const char* name;
    // The table is built before enter() creates the bar, so a row holds a way to find its button,
    // not the button itself.
    std::function<engine::Node*(SlotsButtonLayer*)> button;
    int spinState;
    bool guideDue;
    bool autoSpin;
    int spins;
};

TEST_F(SpinSessionTest, only_a_long_press_on_an_idle_spin_button_switches_auto_spin_on) {
    const LongPressCase cases[] = {
        {"on max bet", [](SlotsButtonLayer* l) { return l->maxBetItem; }, 0, false, false, 0},
        {"while the reels turn", [](SlotsButtonLayer* l) { return l->spinItem; }, 1, false, false, 0},
        {"while the tutorial waits on a spell", [](SlotsButtonLayer* l) { return l->spinItem; }, 0, true, false, 1},
        {"on the idle spin button", [](SlotsButtonLayer* l) { return l->spinItem; }, 0, false, true, 1},
    };
    enter("vegas");
    for (const LongPressCase& c : cases) {
        PlayScreenState::autoSpin = false;
        // Only the state is set and MSG_DISABLE_ALL_BTN is not posted, so the refusal while the
        // reels turn has to come from the state and not from a disabled button. In the tutorial
        // row the press still counts as an ordinary one, which is why it spins once without
        // auto-spin.
        PlayScreenState::spinState = c.spinState;
        bar->bombGuideDue = c.guideDue;
        posted.clear();
        longPress(c.button(bar));
        input.stepFrames(1);
        EXPECT_EQ(PlayScreenState::autoSpin, c.autoSpin) << c.name;
        EXPECT_EQ(spins(), c.spins) << c.name;
    }
}

TEST_F(SpinSessionTest, a_swipe_spins_unless_auto_spin_is_on) {
    enter("vegas");
    post("MSG_START_NEW_SPIN_BY_TOUCH");
    EXPECT_EQ(spins(), 1);
    PlayScreenState::autoSpin = true;
    post("MSG_START_NEW_SPIN_BY_TOUCH");
    // posted is not cleared in between, so the count staying at 1 means that the second swipe
    // added nothing.
    EXPECT_EQ(spins(), 1);
}

struct SpellEndCase {
    const char* name;
    bool wildArmed;
    int multiplier;
    // What the server's replies left, and what the badges showed before.
    int ownedWilds;
    int ownedBoosts;
    int shownWilds;
    int shownBoosts;
    int multiplierAfter;
};

// The badges take over the owned counts whatever they showed, so 13 and 7 come down to 3 and 2. A
// boost of 5 falls back to 1 once no boost is owned, while the wild spell stays armed even at 0.
TEST_F(SpinSessionTest, the_end_of_a_session_shows_the_owned_spells_and_gives_up_a_boost_used_up) {
    const SpellEndCase cases[] = {
        {"nothing armed", false, 1, 3, 3, 3, 3, 1},
        {"the server took one of each armed spell", true, 5, 2, 2, 3, 3, 5},
        {"a session that charged nothing", true, 5, 3, 3, 3, 3, 5},
        {"the last boost", true, 5, 2, 0, 3, 1, 1},
        {"the last wild spell stays armed", true, 1, 0, 3, 1, 3, 1},
        {"a gift shown but not owned", false, 1, 3, 2, 13, 7, 1},
    };
    enter("vegas");
    for (const SpellEndCase& c : cases) {
        withPlayer(slots_kelvo::ValueMap{{"wildSpell", c.ownedWilds}, {"boost5", c.ownedBoosts}});
        PlayScreenState::wildCount = c.shownWilds;
        PlayScreenState::boost5Count = c.shownBoosts;
        PlayScreenState::wildSpellArmed = c.wildArmed;
        PlayScreenState::multiplier = c.multiplier;
        SpinResult* result = lastResult(0);
        // The result gets the same multiplier as the screen, because giving up the last boost has
        // to reset both.
        result->multiplier = c.multiplier;
        post("MSG_SPIN_SESSION_END", result);
        EXPECT_EQ(PlayScreenState::wildCount, c.ownedWilds) << c.name;
        EXPECT_EQ(PlayScreenState::boost5Count, c.ownedBoosts) << c.name;
        EXPECT_EQ(PlayScreenState::multiplier, c.multiplierAfter) << c.name;
        EXPECT_EQ(result->multiplier, c.multiplierAfter) << c.name;
        EXPECT_EQ(PlayScreenState::wildSpellArmed, c.wildArmed) << c.name << ": the wild spell stays armed";
    }
}

struct RateCase {
    const char* name;
    int sessionWin;
    bool tried;
    bool showed;
    bool asked;
};

// The limit is five times the total bet: 50000 asks and 49999 does not. Beyond that, rate_us_try
// has to be set and rate_us_showed must not be, so a win of 100000 alone is not enough.
TEST_F(SpinSessionTest, a_big_win_asks_for_a_rating_once_the_game_wants_one) {
    // The total bet is 500 on 20 lines: 10,000.
    const RateCase cases[] = {
        {"a mega win", 100000, true, false, true},      {"a big win", 50000, true, false, true},
        {"a win below big", 49999, true, false, false}, {"not asked for yet", 100000, false, false, false},
        {"already rated", 100000, true, true, false},
    };
    enter("vegas");
    // The wins in the table are multiples of this bet, so a change in the machine's bets stops the
    // test here instead of failing row by row.
    ASSERT_EQ(controller->getTotalBet(), 10000);
    for (const RateCase& c : cases) {
        engine::UserDefault::getInstance()->setBoolForKey("rate_us_try", c.tried);
        engine::UserDefault::getInstance()->setBoolForKey("rate_us_showed", c.showed);
        PlayScreenState::sessionWin = c.sessionWin;
        posted.clear();
        post("MSG_ALLACTION_STOPPED");
        EXPECT_EQ(std::count(posted.begin(), posted.end(), "MSG_SHOW_RATEUS"), c.asked ? 1 : 0) << c.name;
    }
}

TEST_F(SpinSessionTest, the_end_of_every_action_gives_a_fixed_bet_machine_left_at_the_first_bet_its_highest) {
    std::string config = machineText("vegas");
    config.replace(config.find("\"fixbet\": false"), 15, "\"fixbet\": true");
    enter("vegas", config);
    controller->setBetIndex(0);
    // The label is first brought in line with the lowest bet, so the 2,000 seen later can only
    // come from the message. On 20 lines it makes 40,000.
    bar->updateBetLabel();
    post("MSG_ALLACTION_STOPPED");
    EXPECT_EQ(bar->betLabel->getString(), "2,000");
    EXPECT_EQ(bar->totalBetLabel->getString(), "40,000");
}

TEST_F(SpinSessionTest, a_free_spin_gift_is_played_at_its_bet_and_handed_to_the_reels_once) {
    ASSERT_TRUE(load("vegas"));
    slots_kelvo::Gift* gift = slots_kelvo::Gift::create();
    gift->objCount = 8;
    gift->freeSpinBetIndex = 4;
    // The gift and the theme must be in place before the bar is created, because create() already
    // switches the bet index from 1 to 4.
    machines.back()->setFreeSpinGift(gift);
    controller->setBetIndex(1);
    PlayScreenState::theme = machines.back();
    bar = SlotsButtonLayer::create();
    EXPECT_EQ(controller->getConfig()->betIndex, 4);
    scene->addChild(bar);
    // The gift is announced when the bar enters the scene. Comparing the whole list shows that it
    // is announced once and that no other watched message came with it.
    EXPECT_EQ(posted, std::vector<std::string>{"MSG_START_GIFT_FREESPIN 8"});
    bar->removeFromParent();
    // With the gift gone from the machine, a later bar cannot play it a second time.
    EXPECT_EQ(machines.back()->getFreeSpinGift(), nullptr);
}

struct GiftBetCase {
    const char* name;
    // The level's highest bet, and the bet index the player had before the gift.
    int levelMaxBet;
    int betBefore;
    const char* betAfter;
    const char* totalBetAfter;
};

// The player's own bet returns, but capped by the level: index 4 is 2000, which a highest bet of
// 500 brings down to 500, or 10,000 on 20 lines. The gift itself is not capped and plays at 1000
// even there.
TEST_F(SpinSessionTest, after_a_gifts_free_spins_the_bet_is_the_players_again_within_the_level) {
    // The bets are 100, 200, 500, 1000 and 2000 on 20 lines; the gift plays at 1000.
    const GiftBetCase cases[] = {
        {"the player's own bet", 2000, 1, "200", "4,000"},
        {"a level whose highest bet is below the gift's", 500, 2, "500", "10,000"},
        {"a bet the level no longer allows comes down to its highest", 500, 4, "500", "10,000"},
    };
    for (const GiftBetCase& c : cases) {
        SCOPED_TRACE(c.name);
        withBetsAndLevel(c.levelMaxBet, 12);
        ASSERT_TRUE(load("vegas"));
        slots_kelvo::Gift* gift = slots_kelvo::Gift::create();
        gift->objCount = 10;
        gift->freeSpinBetIndex = 3;
        machines.back()->setFreeSpinGift(gift);
        // Has to come before the bar is created, since this is the bet the gift replaces and the
        // bar must bring back.
        controller->setBetIndex(c.betBefore);
        PlayScreenState::theme = machines.back();
        bar = SlotsButtonLayer::create();
        scene->addChild(bar);
        ASSERT_EQ(controller->getCurrentBet(), 1000);

        post("MSG_ALLACTION_STOPPED");
        EXPECT_EQ(bar->betLabel->getString(), c.betAfter);
        EXPECT_EQ(bar->totalBetLabel->getString(), c.totalBetAfter);
        // The bet chosen afterwards stays through the next sessions.
        controller->setBetIndex(0);
        // A second end of all actions must leave the 100 alone: the earlier bet is given back
        // once, not after each session.
        post("MSG_ALLACTION_STOPPED");
        EXPECT_EQ(controller->getCurrentBet(), 100);
        bar->removeFromParent();
    }
}

TEST_F(SpinSessionTest, dropping_the_wild_spell_shows_column_zero_again) {
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 253, 220)), "s_Wild.png");
    // The cells lie column after column, four to each, so 0 to 3 are column zero and 4 to 7 the
    // next. Only the first four may appear again; the others keep both their hidden state and the
    // flag that holds it.
    for (int i = 0; i < 8; ++i) {
        slots_kelvo::SymbolSprite* cell = slots_kelvo::SymbolSprite::create("s_Wild.png");
        cell->setVisible(false);
        cell->stayHidden = true;
        PlayScreenState::reelSprites.pushBack(cell);
    }
    enter("vegas");
    PlayScreenState::wildSpellArmed = true;
    post("MSG_DROP_WILDSPELL");
    EXPECT_FALSE(PlayScreenState::wildSpellArmed);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(PlayScreenState::reelSprites.at(i)->isVisible(), i < 4) << "cell " << i;
        EXPECT_EQ(PlayScreenState::reelSprites.at(i)->stayHidden, i >= 4) << "cell " << i;
    }
    EXPECT_EQ(posted, (std::vector<std::string>{"MSG_REMOVE_WILDSPELL_ANIMATION", "MSG_STOP_DRAW_LINE"}));
}

TEST_F(SpinSessionTest, time_away_comes_off_the_collect_and_tournament_countdowns_never_below_zero) {
    ASSERT_TRUE(load("vegas"));
    PlayScreenState::theme = machines.back();
    auto* room = new slots_kelvo::LiveRoomInfo();
    room->leftTimeToEnd = 3000;
    machines.back()->setLiveRoom(room);
    // The machine's reference keeps the room alive from here on, so it can be read until
    // setLiveRoom(nullptr) at the end.
    room->release();
    slots_kelvo::PlayScene* playScene = playSceneWithBar();
    playScene->collectCountdown = 5000;

    post("MSG_APP_RESUME", 2000);
    EXPECT_EQ(room->leftTimeToEnd, 1000);
    EXPECT_EQ(playScene->collectCountdown, 3000);
    // 4000 is more than either countdown has left, 1000 and 3000, so both must stop at zero and
    // not turn negative.
    post("MSG_APP_RESUME", 4000);
    EXPECT_EQ(room->leftTimeToEnd, 0);
    EXPECT_EQ(playScene->collectCountdown, 0);
    machines.back()->setLiveRoom(nullptr);
}

TEST_F(SpinSessionTest, the_candy_case_animation_stands_still_until_a_spin_and_pauses_at_the_session_end) {
    // An export of one bone moving over four frames.
    std::ofstream(folder.path() + "caseanimation.ExportJson") << R"({"frameRate": 16,
        "armatures": [{"name": "caseanimation", "bones": [{"name": "lid"}]}],
        "animations": [{"armature": "caseanimation", "movements": [{"name": "caseanimation", "duration": 4,
            "loop": true, "bones": [{"bone": "lid", "frames": [{"index": 0, "x": 0}, {"index": 4, "x": 8}]}]}]}]})";
    engine::FileUtils::getInstance()->addSearchPath(folder.path(), true);
    // Only the theme name is candy; the configuration is that of vegas, so the case animation
    // depends on the name.
    enter("candy", machineText("vegas"));
    ASSERT_NE(bar->caseAnimation, nullptr);
    EXPECT_EQ(pictureOf(bar->caseAnimation->getParent()), "case.png");
    EXPECT_FALSE(bar->caseAnimation->getAnimation()->isPlaying());
    spinStarts();
    EXPECT_TRUE(bar->caseAnimation->getAnimation()->isPlaying());
    EXPECT_EQ(bar->caseAnimation->getAnimation()->getCurrentMovementID(), "caseanimation");
    post("MSG_SPIN_SESSION_END", lastResult(0));
    EXPECT_TRUE(bar->caseAnimation->getAnimation()->isPaused());
}

} // namespace
