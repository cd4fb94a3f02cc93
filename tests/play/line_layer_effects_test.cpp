/*
 * Drives the line layer purely through posted notifications and compares what comes back as text.
 * The fixture puts the layer into a scene and listens for five answers; one that arrives becomes a
 * string of frame number, name and payload, so a single comparison covers count, order and timing.
 * Frames pass when a test steps them, which makes "0" mean before the first frame. The last test
 * leaves the layer aside and calls the unlock choice directly with small catalogues.
 */
#include "ReelFixture.h"

#include "core/SpinResult.h"
#include "play/LevelUnlock.h"
#include "play/SymbolLineLayer.h"
#include "state/Me.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotTheme;
using slots_kelvo::SpinResult;

// The line layer over the reels of "ocean", its answers recorded by frame.
class LineLayerEffectsTest : public ReelFixture {
protected:
    void SetUp() override {
        ReelFixture::SetUp();
        enter("ocean");
        lines = slots_kelvo::SymbolLineLayer::create();
        scene->addChild(lines, 5, 104);
        watcher = engine::Node::create();
        // The watcher never joins the scene, so this reference is what keeps it until TearDown.
        watcher->retain();
        for (const char* name : {"MSG_BIG_MEGA_WIN_END", "MSG_ON_FIVEOFALINE_END", "MSG_ON_WILD_ANIMATION_END",
                                 "MSG_ON_LEVELUP_DISMISSED", "MSG_SHOW_GAME_UNLOCK_DLG"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                watcher,
                [this, name](const engine::NotificationPayload& payload) {
                    std::string entry = std::to_string(frame) + " " + name;
                    // The member is read when a notification arrives, so it is the result made
                    // after the registration. An answer without an object matches neither branch
                    // and stays as frame and name.
                    if (payload.asObject() == result) {
                        entry += " with the result";
                    } else if (auto* theme = dynamic_cast<SlotTheme*>(payload.asObject())) {
                        entry += " " + theme->tag;
                    }
                    answers.push_back(entry);
                },
                name);
        }
        result = new SpinResult();
    }
    void TearDown() override {
        result->release();
        // The observers capture the fixture and are removed by their watcher, so this comes before
        // the watcher's release.
        engine::NotificationCenter::getInstance()->removeAllObservers(watcher);
        watcher->release();
        ReelFixture::TearDown();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so an answer posted during the first frame is recorded as
            // 1.
            ++frame;
            stepFrame();
        }
    }
    static void post(const char* name, engine::Ref* object = nullptr) {
        engine::NotificationCenter::getInstance()->postNotification(name, object);
    }
    static void post(const char* name, int value) {
        engine::NotificationCenter::getInstance()->postNotification(name, value);
    }

    slots_kelvo::SymbolLineLayer* lines = nullptr;
    engine::Node* watcher = nullptr;
    SpinResult* result = nullptr;
    int frame = 0;
    std::vector<std::string> answers;
};

// One row: the notification that starts an effect, whether the result goes with it, and the whole
// record expected.
struct EffectCase {
    const char* shows;
    bool withResult;
    const char* answer;
};

TEST_F(LineLayerEffectsTest, each_effect_answers_once_on_the_next_frame) {
    const EffectCase cases[] = {
        {"MSG_SHOW_BIG_WIN", false, "1 MSG_BIG_MEGA_WIN_END"},
        {"MSG_SHOW_MEGA_WIN", false, "1 MSG_BIG_MEGA_WIN_END"},
        {"MSG_SHOW_FIVEOFALINE", true, "1 MSG_ON_FIVEOFALINE_END with the result"},
        {"MSG_SHOW_WILD_INLINE", true, "1 MSG_ON_WILD_ANIMATION_END with the result"},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.shows);
        answers.clear();
        // The rows share one layer. Without this reset the second row would answer as frame 6.
        frame = 0;
        post(c.shows, c.withResult ? result : nullptr);
        EXPECT_TRUE(answers.empty()) << "answered inside the post that started it";
        // The answer is due in the first frame; the other four would show a second one.
        frames(5);
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    }
}

TEST_F(LineLayerEffectsTest, the_level_up_panel_closes_once_by_itself_or_when_asked) {
    PlayScreenState::levelupShowing = true;
    post("MSG_SHOW_LEVELUP", 13);
    // Asked before a frame has run, hence "0". The frames and the second request after it must add
    // nothing.
    post("MSG_DISMISS_LEVELUP");
    frames(3);
    post("MSG_DISMISS_LEVELUP");
    EXPECT_EQ(answers, std::vector<std::string>{"0 MSG_ON_LEVELUP_DISMISSED"});
    EXPECT_FALSE(PlayScreenState::levelupShowing);

    answers.clear();
    frame = 0;
    PlayScreenState::levelupShowing = true;
    post("MSG_SHOW_LEVELUP", 13);
    frames(3);
    EXPECT_EQ(answers, std::vector<std::string>{"1 MSG_ON_LEVELUP_DISMISSED"});
    EXPECT_FALSE(PlayScreenState::levelupShowing);
}

TEST_F(LineLayerEffectsTest, a_level_up_that_unlocks_a_machine_announces_it_instead) {
    SlotTheme* farm = SlotTheme::create("farm");
    farm->unlockLevel = 13;
    // The catalogue keeps the reference the record was made with.
    controller->getThemes().pushBack(farm);
    // With 12 shown and 13 reached, a machine unlocked at 13 is new.
    PlayScreenState::shownLevel = 12;
    controller->getMe()->xpLevel = 13;
    post("MSG_SHOW_LEVELUP", 13);
    frames(2);
    // Comparing the whole list also shows that no dismissal was posted.
    EXPECT_EQ(answers, std::vector<std::string>{"1 MSG_SHOW_GAME_UNLOCK_DLG farm"});
}

struct UnlockCase {
    const char* name;
    std::vector<std::pair<const char*, int>> catalogue;
    // This level is excluded and the new one included: from 12 to 14, a machine at 12 is old and
    // one at 14 counts.
    unsigned int shownLevel;
    unsigned int newLevel;
    const char* unlocked;
};

TEST_F(LineLayerEffectsTest, the_last_machine_unlocked_by_the_new_level_is_announced) {
    // The last machine in range settles the answer alone: with "cs" or "china" there, the earlier
    // "farm" is not announced in its place.
    const UnlockCase cases[] = {
        {"two at once: the later one", {{"oz", 5}, {"farm", 13}, {"fruit", 14}}, 12, 14, "fruit"},
        {"unlocked at the shown level already", {{"farm", 12}}, 12, 13, nullptr},
        {"beyond the new level", {{"farm", 15}}, 12, 14, nullptr},
        {"the last one is coming soon", {{"farm", 13}, {"cs", 14}}, 12, 14, nullptr},
        {"the last one is china", {{"farm", 13}, {"china", 13}}, 12, 13, nullptr},
        {"nothing in the catalogue", {}, 12, 13, nullptr},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Vector<SlotTheme*> catalogue;
        for (const auto& entry : c.catalogue) {
            SlotTheme* theme = SlotTheme::create(entry.first);
            theme->unlockLevel = entry.second;
            catalogue.pushBack(theme);
            theme->release();
        }
        SlotTheme* unlocked = slots_kelvo::machineUnlockedBetween(catalogue, c.shownLevel, c.newLevel);
        // Both sides turn null into "none", since a string must not be compared with a null
        // pointer.
        EXPECT_EQ(unlocked ? unlocked->tag : std::string("none"), c.unlocked ? c.unlocked : "none");
    }
}

} // namespace
