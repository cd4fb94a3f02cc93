// The play screen's bonus buttons: where they stand, where a touch reaches
// them, the collect countdown, and what each press asks for.
#include "BonusButtonsFixture.h"

#include "app/platform/UmengClient.h"
#include "core/Utils.h"
#include "dialogs/FreeCoinDlg.h"
#include "engine/nodes/Label.h"
#include "engine/storage/UserDefault.h"
#include "play/CollectCountdown.h"
#include "state/LiveRoomInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScene;
using slots_kelvo::PlayScreenState;

// Half the 301 points left free beside the 1318-wide reel frame.
constexpr float kStripMiddle = 150.5f;

// Adds three things to the shared fixture: the scene entered last, a log of analytics events, and
// helpers that read the countdown and press buttons. The helpers read `played` without a null
// check, so a test enters a scene first and asserts that it isn't null.
class BonusButtonsTest : public BonusButtonsFixture {
protected:
    void SetUp() override {
        BonusButtonsFixture::SetUp();
        slots_kelvo::UmengClient::setObserver(
            [this](const std::string& id, const std::string& label) { analytics.push_back(id + " " + label); });
    }
    void TearDown() override {
        // The observer set in SetUp captures `this` and is held statically, so it is emptied while
        // the fixture still exists; otherwise a later event would write into a destroyed log.
        slots_kelvo::UmengClient::setObserver({});
        BonusButtonsFixture::TearDown();
    }

    // Keeps the scene in `played` for label() and also returns it, so a test can enter and assert
    // in one line.
    PlayScene* enterOcean() {
        played = play("ocean");
        return played;
    }
    // The collect was taken `ago` milliseconds before the scene is entered.
    void collectedBefore(int ago) {
        // Stored as the decimal text of a 32-bit millisecond clock. The subtraction is unsigned
        // and wraps: with the clock at 4000 and `ago` at 10000 the text is 4294961296, which still
        // lies 10 s back.
        engine::UserDefault::getInstance()->setStringForKey(
            slots_kelvo::LAST_PLAY_COLLECT_TIME_KEY,
            std::to_string(static_cast<uint32_t>(slots_kelvo::Utils::nowInMilli()) - static_cast<uint32_t>(ago)));
    }
    // Folds missing, hidden and shown into one string, so that a table of steps can compare all
    // three states with a single check.
    std::string label() const {
        engine::Label* label = played->collectCountdownLabel;
        return !label ? "no label" : label->isVisible() ? label->getString() : "hidden";
    }
    // Counts since `library.sent` was last cleared, so a test clears it after entering the scene
    // and before the press.
    size_t freeCoinRequests() const { return sentOn(kEarnFreeCoin).size(); }
    // A tap, then the failure dialog it opens (no video is ready) goes.
    void pressAndDismiss(float x, float y) {
        input.tap(x, y);
        for (auto* dialog : dialogs<slots_kelvo::FreeCoinDlg>()) {
            dialog->exit(false);
        }
    }

    // One "id label" entry for each event in the order sent, such as "collect 12"; back() is the
    // latest.
    std::vector<std::string> analytics;
};

TEST_F(BonusButtonsTest, the_three_buttons_stand_beside_the_reels_playing_their_first_movements) {
    ASSERT_NE(enterOcean(), nullptr);
    struct Case {
        const char* name;
        engine::Armature* button;
        Vec2 position;
        Vec2 anchor;
        const char* movement;
        bool visible;
    };
    // The collect hangs down from y 540 by its top edge and the free coins stand up from y 590 by
    // their foot, which leaves 50 points between them. The free spell mirrors them at x 1920 -
    // 150.5 = 1769.5 and starts hidden.
    const Case cases[] = {
        {"free spell", played->freeSpellButton, {1920 - kStripMiddle, 540}, Vec2::ANCHOR_MIDDLE, "freespell_hl",
         false},
        {"collect", played->collectButton, {kStripMiddle, 540}, {0.5f, 1}, "collect_hl", true},
        {"free coins", played->freeCoinsButton, {kStripMiddle, 590}, {0.5f, 0}, "freecoins_hl", true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.name;
        EXPECT_EQ(c.button->getParent(), played) << c.name;
        EXPECT_EQ(c.button->getLocalZOrder(), PlayScene::BONUS_BUTTON_Z) << c.name;
        EXPECT_EQ(c.button->getPosition(), c.position) << c.name;
        EXPECT_EQ(c.button->getAnchorPoint(), c.anchor) << c.name;
        EXPECT_EQ(c.button->getScale(), 1.0f) << c.name;
        EXPECT_EQ(movementOf(c.button), c.movement) << c.name;
        EXPECT_EQ(c.button->isVisible(), c.visible) << c.name;
    }
    engine::Label* countdown = played->collectCountdownLabel;
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getParent(), played->collectButton);
    // Measured in the collect button's own space, since the label is its child and moves and
    // scales with it.
    EXPECT_EQ(countdown->getPosition(), Vec2(0, -30));
    EXPECT_EQ(countdown->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(countdown->getLocalZOrder(), 14);
    EXPECT_FALSE(countdown->isVisible()) << "the collect is ready";
}

TEST_F(BonusButtonsTest, buttons_wider_than_the_strip_beside_the_reels_shrink_to_fit_it) {
    // Must come before the scene is entered, as the buttons get their scale while the scene is
    // built. This one call widens the art for all three buttons, as the loop below expects.
    writeButton("freespell", {400, 160});
    ASSERT_NE(enterOcean(), nullptr);
    for (engine::Armature* button : {played->freeSpellButton, played->collectButton, played->freeCoinsButton}) {
        ASSERT_NE(button, nullptr);
        // Half the width is 200 and half the strip 150.5, so the scale is 0.7525 and the button
        // fills exactly the 301 points beside the reels.
        EXPECT_FLOAT_EQ(button->getScale(), kStripMiddle / 200);
    }
}

TEST_F(BonusButtonsTest, only_a_tournament_being_played_takes_the_buttons_away) {
    struct Case {
        const char* name;
        int liveState;
        bool buttons;
    };
    // The value -2 is this table's mark for giving the machine no live room at all; the other
    // values go into a room as its liveState. Only 1 removes the buttons.
    const Case cases[] = {
        {"no tournament", -2, true},
        {"a tournament being played", 1, false},
        {"a tournament not begun", 0, true},
        {"a tournament already over", 3, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load("ocean", machineText("ocean")));
        if (c.liveState != -2) {
            auto* room = new slots_kelvo::LiveRoomInfo();
            room->liveState = c.liveState;
            machines.back()->setLiveRoom(room);
            room->release();
        }
        // The room has to be on the machine before the scene is made, so this test loads the
        // machine and creates the scene itself instead of calling enterOcean().
        played = PlayScene::createScene(machines.back(), 7);
        ASSERT_NE(played, nullptr);
        run(played);
        for (engine::Node* button : {static_cast<engine::Node*>(played->freeSpellButton),
                                     static_cast<engine::Node*>(played->collectButton),
                                     static_cast<engine::Node*>(played->freeCoinsButton)}) {
            // During a tournament the members stay null; the buttons are not merely hidden. Code
            // that uses them has to allow for that.
            EXPECT_EQ(button != nullptr, c.buttons) << c.name;
        }
        machines.back()->setLiveRoom(nullptr);
    }
}

TEST_F(BonusButtonsTest, the_countdown_shows_hours_minutes_and_seconds_and_goes_once_the_collect_is_ready) {
    ASSERT_NE(enterOcean(), nullptr);
    struct Step {
        int countdownAfter;
        const char* label;
        const char* movement;
    };
    played->collectCountdown = 2500;
    // The scene was entered with the collect ready, so the waiting movement is started by hand;
    // without it the change to "collect_hl" at the end would prove nothing.
    played->collectButton->getAnimation()->play("collect_dis");
    // Each step takes 1000 ms and the label drops the part of a second: 1500 reads 00:00:01 and
    // 500 reads 00:00:00. The third step would reach -500 and is held at 0, which hides the label
    // and starts the ready movement. The fourth shows that a step at zero changes nothing.
    const Step steps[] = {
        {1500, "00:00:01", "collect_dis"},
        {500, "00:00:00", "collect_dis"},
        {0, "hidden", "collect_hl"},
        {0, "hidden", "collect_hl"},
    };
    for (const Step& s : steps) {
        played->updateCollectCountdown(1.0f);
        EXPECT_EQ(played->collectCountdown, s.countdownAfter);
        EXPECT_EQ(label(), s.label) << s.countdownAfter;
        EXPECT_EQ(movementOf(played->collectButton), s.movement) << s.countdownAfter;
    }
}

TEST_F(BonusButtonsTest, a_scene_entered_during_the_collect_period_waits_and_steps_every_second) {
    collectedBefore(10000);
    ASSERT_NE(enterOcean(), nullptr);
    EXPECT_EQ(movementOf(played->collectButton), "collect_dis");
    // Entering took one step at once: about 3 h less 11 s.
    const int entered = played->collectCountdown;
    // Three hours are 10800000 ms, less the 10000 since the collect and the 1000 of the first
    // step. Time passing between storing and entering can only lower the value, so this side is
    // exact and the other allows a slow run a minute.
    EXPECT_LE(entered, 10790000 - 1000);
    EXPECT_GT(entered, 10790000 - 1000 - 60000);
    EXPECT_EQ(label(), slots_kelvo::Utils::toCountdownString(entered, true));
    // Sixty frames make up one second of game time, hence exactly one more step.
    frames(60);
    EXPECT_EQ(played->collectCountdown, entered - 1000);
}

TEST_F(BonusButtonsTest, a_collect_press_acts_only_when_at_most_a_second_is_left) {
    struct Case {
        int left;
        bool collects;
    };
    // 1000 and 1001 stand on either side of the limit: with one second or less left the press
    // collects, with a millisecond more it does nothing.
    const Case cases[] = {{1500, false}, {1001, false}, {1000, true}, {0, true}};
    for (const Case& c : cases) {
        ASSERT_NE(enterOcean(), nullptr);
        library.sent.clear();
        // A marker that a collect overwrites with its own time. It is stored after entering, so it
        // has no part in the countdown, which the next line sets anyway.
        engine::UserDefault::getInstance()->setStringForKey(slots_kelvo::LAST_PLAY_COLLECT_TIME_KEY, "77");
        played->collectCountdown = c.left;
        input.tap(kStripMiddle, 460);
        EXPECT_EQ(freeCoinRequests(), c.collects ? 1u : 0u) << c.left;
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(slots_kelvo::LAST_PLAY_COLLECT_TIME_KEY) != "77",
                  c.collects)
            << c.left;
        if (c.collects) {
            // 300 coins at the multiple 3; the period less the step taken at once.
            EXPECT_EQ(sentValue(sentOn(kEarnFreeCoin).front(), "coinChange"), 900);
            EXPECT_EQ(played->collectCountdown, 3 * 3600000 - 1000);
            EXPECT_EQ(label(), "02:59:59");
            EXPECT_EQ(movementOf(played->collectButton), "collect_dis");
            EXPECT_EQ(busyDialogs(), 1) << "until the server answers";
            EXPECT_EQ(analytics.back(), "collect 12");
        }
        // Leaves the play scene before the next case enters a new one; `played` is not to be used
        // again until then.
        run(engine::Scene::create());
    }
}

// The press and the release must both fall within a button's reach, so the table gives the two
// points separately.
TEST_F(BonusButtonsTest, a_press_counts_only_within_the_reach_of_a_visible_button) {
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        bool showFreeSpell;
        size_t collects;
        const char* video;
    };
    const float left = kStripMiddle - 100;
    const float right = kStripMiddle + 100;
    const float spell = 1920 - kStripMiddle;
    // The buttons are 200 wide and 160 high. The collect therefore reaches from x 50.5 to 250.5
    // and y 380 to 540, edges included. The free coins reach up to y 750 but leave out their foot
    // at 590. The free spell takes a touch at 600 and none at 539, so its reach lies above its
    // position although its anchor is the middle.
    const Case cases[] = {
        {"collect, top edge", {kStripMiddle, 540}, {kStripMiddle, 540}, false, 1, ""},
        {"collect, bottom left corner", {left, 380}, {left, 380}, false, 1, ""},
        {"below the collect", {kStripMiddle, 379}, {kStripMiddle, 379}, false, 0, ""},
        {"right of the collect", {right + 1, 460}, {right + 1, 460}, false, 0, ""},
        {"collect, let go elsewhere", {kStripMiddle, 460}, {kStripMiddle, 300}, false, 0, ""},
        {"free coins, just above its foot", {kStripMiddle, 591}, {kStripMiddle, 591}, false, 0, "freecoin_play"},
        {"free coins, top edge", {right, 750}, {right, 750}, false, 0, "freecoin_play"},
        {"on the free coins' foot", {kStripMiddle, 590}, {kStripMiddle, 590}, false, 0, ""},
        {"above the free coins", {kStripMiddle, 751}, {kStripMiddle, 751}, false, 0, ""},
        {"the hidden free spell", {spell, 600}, {spell, 600}, false, 0, ""},
        {"the free spell once shown", {spell, 600}, {spell, 600}, true, 0, "freespell"},
        {"below the free spell's position", {spell, 539}, {spell, 539}, true, 0, ""},
    };
    for (const Case& c : cases) {
        ASSERT_NE(enterOcean(), nullptr);
        library.sent.clear();
        played->freeSpellButton->setVisible(c.showFreeSpell);
        // Ready, whatever the case before stored.
        played->collectCountdown = 0;
        // The client is a single instance that remembers the place of the last video press. A new
        // one for each case keeps an earlier press from passing as this one's.
        slots_kelvo::FreeCoinClient::destroyInstance();
        slots_kelvo::FreeCoinClient* videos = slots_kelvo::FreeCoinClient::getInstance();
        input.touchDown(c.down.x, c.down.y);
        input.touchUp(c.up.x, c.up.y);
        EXPECT_EQ(freeCoinRequests(), c.collects) << c.name;
        EXPECT_EQ(videos->getAdsPosition(), c.video) << c.name;
        run(engine::Scene::create());
    }
}

TEST_F(BonusButtonsTest, a_video_press_with_no_video_ready_shows_the_load_failed_picture) {
    ASSERT_NE(enterOcean(), nullptr);
    input.tap(kStripMiddle, 650);
    EXPECT_EQ(posted, std::vector<std::string>{"MSG_SHOW_FREE_COIN_FAILED_DLG 5"});
    // The size is asserted before front() is used, which is undefined on an empty list.
    const auto shown = dialogs<slots_kelvo::FreeCoinDlg>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->getLocalZOrder(), PlayScene::DIALOG_Z);
    EXPECT_NE(node_search::findPicture(shown.front(), "ic_freecoins_load_fail.png"), nullptr);
    EXPECT_EQ(analytics, std::vector<std::string>{"free_coin_play 12"});
}

TEST_F(BonusButtonsTest, a_video_button_shows_itself_ready_three_minutes_after_its_last_press) {
    ASSERT_NE(enterOcean(), nullptr);
    // The free spell starts hidden, and a hidden button takes no press.
    played->freeSpellButton->setVisible(true);
    struct Step {
        float at;
        const char* press;
        const char* freeCoins;
        const char* freeSpell;
    };
    // Whole seconds of game time; each press at its second.
    const Step steps[] = {
        {0, "both", "freecoins_dis", "freespell_dis"},
        {100, "free coins", "freecoins_dis", "freespell_dis"},
        {179, nullptr, "freecoins_dis", "freespell_dis"},
        {181, nullptr, "freecoins_dis", "freespell_hl"},
        {279, nullptr, "freecoins_dis", "freespell_hl"},
        {281, nullptr, "freecoins_hl", "freespell_hl"},
    };
    float now = 0;
    for (const Step& s : steps) {
        // Frames of one second each, only as many as separate this step from the last: 0, 100, 79,
        // 2, 98 and 2.
        frames(static_cast<int>(s.at - now), 1.0f);
        now = s.at;
        if (s.press) {
            const std::string press = s.press;
            // "both" passes this test and the next one, while "free coins" passes only the next. A
            // null press just lets the time go by.
            if (press != "free coins") {
                pressAndDismiss(1920 - kStripMiddle, 600);
            }
            if (press != "free spell") {
                pressAndDismiss(kStripMiddle, 650);
            }
        }
        EXPECT_EQ(movementOf(played->freeCoinsButton), s.freeCoins) << s.at;
        EXPECT_EQ(movementOf(played->freeSpellButton), s.freeSpell) << s.at;
    }
}

TEST_F(BonusButtonsTest, the_time_away_comes_off_the_collect_countdown_but_never_below_zero) {
    ASSERT_NE(enterOcean(), nullptr);
    struct Case {
        int before;
        long long away;
        int after;
    };
    // 8589934592 is twice 2^32, so cut to 32 bits it would be 0 and the countdown would stay at
    // 60000. The expected 0 shows that the time away is subtracted in full width and then held at
    // zero.
    const Case cases[] = {{60000, 5000, 55000}, {60000, 60000, 0}, {60000, 8589934592LL, 0}, {60000, 0, 60000}};
    for (const Case& c : cases) {
        played->collectCountdown = c.before;
        engine::NotificationCenter::getInstance()->postNotification("MSG_APP_RESUME", c.away);
        EXPECT_EQ(played->collectCountdown, c.after) << c.away;
        played->updateCollectCountdown(1.0f);
        // One step after the return the label must not show a negative time: 55000 steps to 54000
        // and reads 00:00:54, while a countdown at zero gives "hidden", which passes too.
        EXPECT_NE(label().front(), '-') << c.away;
    }
}

} // namespace
