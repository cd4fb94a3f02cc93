/*
 * Checks the big-win and mega-win celebration: an amount that counts up to the session's win,
 * stays for two seconds and then posts MSG_BIG_MEGA_WIN_END. A test sets
 * PlayScreenState::sessionWin, posts the message that shows the celebration and steps frames; the
 * end message lands in `answers` with its frame number in front. The arithmetic of the count is
 * also tested directly, through countUpStep and nextCountUpAmount.
 */
#include "LineLayerFixture.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/nodes/Label.h"
#include "engine/scene/LayerColor.h"
#include "play/WinCountUp.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PlayScreenState;

class BigMegaWinTest : public LineLayerFixture {
protected:
    // What the amount label shows, frame by frame, until the celebration ends (at most `limit` frames).
    std::vector<std::string> countUntilEnd(int limit = 1000) {
        std::vector<std::string> shown;
        // The longest count here, 399, ends at frame 519, so the limit of 1000 only stops a
        // celebration that never ends. The label is tested in each frame because it can be null.
        while (answers.empty() && limit-- > 0) {
            frames(1);
            if (lines->bigWinLabel) {
                shown.push_back(lines->bigWinLabel->getString());
            }
        }
        return shown;
    }
    // The frame at which the label first showed `text`, from 1; 0 when never.
    static int firstFrameShowing(const std::vector<std::string>& shown, const std::string& text) {
        const auto at = std::find(shown.begin(), shown.end(), text);
        return at == shown.end() ? 0 : static_cast<int>(at - shown.begin()) + 1;
    }
};

// One session win with the frames its count must hit. The count starts at 1, so with step s frame
// n shows 1 + n x s, cut to the total.
struct CountCase {
    int sessionWin;
    // What the first frame shows, the frame that first shows the total, the
    // total's text, and the frame that finds the count done.
    const char* firstShown;
    int totalAtFrame;
    const char* total;
    int countDoneAt;
};

TEST_F(BigMegaWinTest, the_count_reaches_the_exact_total_and_ends_two_seconds_later) {
    // For 400 the step is 400 / 200 = 2: frame 199 shows 399, and frame 200 would show 401 but is
    // cut to 400. For 2147483647 the step rounds down to 10737418, so 200 steps reach only
    // 2147483601 and frame 201 is needed.
    const CountCase cases[] = {
        // Below 400: one coin a frame, from 2.
        {250, "2", 249, "250", 250},
        {399, "2", 398, "399", 399},
        // A 200th of the win a frame.
        {400, "3", 200, "400", 201},
        {1000000, "5,001", 200, "1,000,000", 201},
        {2147483647, "10,737,419", 201, "2,147,483,647", 202},
        // Nothing to count: the first frame shows it and ends the count.
        {1, "1", 1, "1", 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.sessionWin);
        answers.clear();
        // The end message carries this frame number, so it must restart with each case; 250 then
        // ends at 250 + 120 = 370.
        frame = 0;
        PlayScreenState::sessionWin = c.sessionWin;
        post("MSG_SHOW_BIG_WIN");
        const std::vector<std::string> shown = countUntilEnd();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), c.firstShown);
        EXPECT_EQ(firstFrameShowing(shown, c.total), c.totalAtFrame);
        // The full amount stays 2.0 s.
        EXPECT_EQ(answers, std::vector<std::string>{std::to_string(c.countDoneAt + 120) + " MSG_BIG_MEGA_WIN_END"});
        EXPECT_EQ(shown.back(), c.total);
        EXPECT_FALSE(panelShown());
        EXPECT_TRUE(onPanel().empty());
    }
}

TEST_F(BigMegaWinTest, the_step_stays_inside_64_bits) {
    struct Step {
        long long shown;
        long long step;
        long long total;
        long long next;
    };
    // The third row overshoots, 995001 + 5000, and is cut to the total. In the last row the plain
    // sum would overflow a signed 64-bit integer, so the step has to be weighed against what is
    // left, here 5.
    const Step steps[] = {
        {1, 1, 250, 2},
        {249, 1, 250, 250},
        {995001, 5000, 1000000, 1000000},
        {1, LLONG_MAX / 200, LLONG_MAX, 1 + LLONG_MAX / 200},
        {LLONG_MAX - 5, LLONG_MAX / 200, LLONG_MAX, LLONG_MAX},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(slots_kelvo::nextCountUpAmount(s.shown, s.step, s.total), s.next) << s.shown;
    }
    EXPECT_EQ(slots_kelvo::countUpStep(399), 1);
    EXPECT_EQ(slots_kelvo::countUpStep(LLONG_MAX), LLONG_MAX / 200);
}

// The tap after frame 10 makes frame 11 show the total, and 120 frames later the end comes at
// frame 131.
TEST_F(BigMegaWinTest, a_tap_shows_the_total_next_frame_and_the_end_follows_two_seconds_later) {
    listenBeneath();
    PlayScreenState::sessionWin = 1000000;
    post("MSG_SHOW_BIG_WIN");
    frames(10);
    input.tap(300, 300);
    frames(1);
    EXPECT_EQ(lines->bigWinLabel->getString(), "1,000,000");
    frames(60);
    // This tap falls at frame 71, inside the two seconds; the end stays at 131, so it neither
    // shortens nor restarts the wait.
    input.tap(300, 300);
    frames(60);
    EXPECT_EQ(answers, std::vector<std::string>{"131 MSG_BIG_MEGA_WIN_END"});
    EXPECT_EQ(touchesBeneath, 0) << "touches during the celebration reach the play screen";
    input.tap(300, 300);
    EXPECT_EQ(touchesBeneath, 1) << "the celebration still takes touches after its end";
}

// What differs between the two celebrations. The label's distance is taken down from the centre at
// y 540, which gives 485 for the big win and 340 for the mega win.
struct KindCase {
    const char* shows;
    const char* sound;
    const char* armature;
    float labelBelowCentre;
};

TEST_F(BigMegaWinTest, each_kind_plays_its_armature_and_sound_over_the_darkened_screen) {
    const KindCase kinds[] = {
        {"MSG_SHOW_BIG_WIN", "big_win.mp3", "bigwin", 55},
        {"MSG_SHOW_MEGA_WIN", "mega_win.mp3", "megawin", 200},
    };
    // The celebration needs these files to show an armature; the last test leaves them out on
    // purpose.
    writeArmature("bigwin");
    writeArmature("megawin");
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.shows);
        audio()->clearCalls();
        engine::SimpleAudioEngine::getInstance()->playBackgroundMusic("spin.mp3", true);
        // A win of 100 counts until frame 100 and ends at frame 220, under four seconds, so the
        // five seconds below cover all of it.
        PlayScreenState::sessionWin = 100;
        post(kind.shows);
        ASSERT_TRUE(panelShown());
        const std::vector<engine::Node*> shown = onPanel();
        // The order of the children is the drawing order, so the armature must come first and the
        // label second.
        ASSERT_EQ(shown.size(), 2u);
        auto* armature = dynamic_cast<engine::Armature*>(shown[0]);
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), kind.armature);
        EXPECT_EQ(armature->getPosition(), engine::Vec2(960, 540));
        EXPECT_EQ(shown[1], lines->bigWinLabel) << "the amount is drawn over the armature";
        EXPECT_EQ(lines->bigWinLabel->getPosition(), engine::Vec2(960, 540 - kind.labelBelowCentre));
        EXPECT_EQ(lines->animationBg->getBackGroundColorLayer()->getColor4B(), engine::Color4B(0, 0, 0, 128));
        EXPECT_TRUE(audio()->isMusicPaused());
        EXPECT_EQ(callsOf(kind.sound), std::vector<std::string>{"playEffect"});

        seconds(5);
        EXPECT_EQ(callsOf(kind.sound), (std::vector<std::string>{"playEffect", "stopEffect"}));
        EXPECT_FALSE(audio()->isMusicPaused());
        // Both files are checked after each kind, so an armature left loaded by the earlier round
        // would show as well.
        EXPECT_FALSE(engine::ArmatureDataManager::getInstance()->isFileLoaded("bigwin.ExportJson"));
        EXPECT_FALSE(engine::ArmatureDataManager::getInstance()->isFileLoaded("megawin.ExportJson"));
        EXPECT_FALSE(panelShown());
        EXPECT_NE(lines->animationBg->getBackGroundColorLayer(), nullptr) << "the panel keeps its darkening";
    }
}

// No armature file is written here, so the end must depend on the count alone: 30 frames of
// counting and 120 of waiting make 150, within the three seconds.
TEST_F(BigMegaWinTest, without_its_armature_and_font_the_count_still_ends) {
    PlayScreenState::sessionWin = 30;
    post("MSG_SHOW_MEGA_WIN");
    EXPECT_TRUE(answers.empty()) << "ended inside the post that asked";
    seconds(3);
    EXPECT_EQ(answers, std::vector<std::string>{"150 MSG_BIG_MEGA_WIN_END"});
}

} // namespace
