/*
 * Drives the line layer by posting show and stop messages, then checks the armatures, sounds and
 * end messages that follow. The effects covered are the five of a kind panel, the wilds standing
 * inline on their reels and the big wild over reel 0. After a show message the tests let simulated
 * time pass, and the recorded answers tell when the effect reported its end. Tests that need an
 * armature write its file first; leaving it out exercises the path where an effect has nothing to
 * show but must still end.
 */
#include "LineLayerFixture.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScreenState;

class SymbolFeatureEffectsTest : public LineLayerFixture {
protected:
    // Where the cell of window row `row` (0 to 2) of `reel` stands in the scene.
    static Vec2 cellPlace(int reel, int row) {
        // The window measures 1265 x 660, five cells of 253 by three of 220, and its origin is its
        // centre, so half of each leads to the lower-left corner. Rows count downward while y
        // grows upward: row 0 lies 550 above that corner and row 2 lies 110 above it.
        const Vec2 corner = PlayScreenState::reelWindowOrigin - Vec2(1265.0f / 2, 660.0f / 2);
        return corner + Vec2(126 + 253.0f * reel, 550 - 220.0f * row);
    }
    engine::Armature* armatureTagged(int tag) const { return dynamic_cast<engine::Armature*>(lines->getChildByTag(tag)); }
    std::vector<int> inlineWildTags() const {
        std::vector<int> tags;
        for (int tag = 105; tag <= 109; ++tag) {
            if (armatureTagged(tag)) {
                tags.push_back(tag);
            }
        }
        return tags;
    }
    void writeInlineWild(bool loop = true) {
        writeArmature("wildinline", loop, {"wildinlineup", "wildinlinemid", "wildinlinedown", "wildinline"});
    }
};

TEST_F(SymbolFeatureEffectsTest, five_of_a_kind_ends_three_seconds_later_over_a_panel_that_takes_every_touch) {
    writeArmature("fiveofakind");
    listenBeneath();
    // Music has to be playing first, or the pause and the resume checked below would prove
    // nothing.
    engine::SimpleAudioEngine::getInstance()->playBackgroundMusic("spin.mp3", true);
    post("MSG_SHOW_FIVEOFALINE", result);
    ASSERT_TRUE(panelShown());
    ASSERT_EQ(onPanel().size(), 1u);
    auto* armature = dynamic_cast<engine::Armature*>(onPanel().front());
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getPosition(), Vec2(960, 540));
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "fiveofakind");
    EXPECT_TRUE(played("five_of_kind.mp3"));
    EXPECT_TRUE(audio()->isMusicPaused());
    input.tap(960, 540);
    EXPECT_EQ(touchesBeneath, 0);

    // The two steps bracket the three seconds: no answer at 2.95 s, the end by 3.05 s.
    seconds(2.95f);
    EXPECT_TRUE(answers.empty());
    seconds(0.1f);
    EXPECT_EQ(names(answers), std::vector<std::string>{"MSG_ON_FIVEOFALINE_END with the result"});
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(onPanel().empty());
    EXPECT_FALSE(audio()->isMusicPaused());
    EXPECT_FALSE(engine::ArmatureDataManager::getInstance()->isFileLoaded("fiveofakind.ExportJson"));
}

TEST_F(SymbolFeatureEffectsTest, five_of_a_kind_without_its_armature_still_ends_on_time) {
    // No armature file is written here, so the end cannot depend on a movement finishing and has
    // to come from the time alone.
    post("MSG_SHOW_FIVEOFALINE", result);
    seconds(2.95f);
    EXPECT_TRUE(answers.empty());
    seconds(0.1f);
    EXPECT_EQ(names(answers), std::vector<std::string>{"MSG_ON_FIVEOFALINE_END with the result"});
    EXPECT_FALSE(panelShown());
}

struct InlineCase {
    const char* name;
    bool wildSpellArmed;
    std::vector<int> reels;
    std::vector<int> rows;
    // The armatures made, and where each grows from: reel, row, and rise above the cell.
    std::vector<int> tags;
    // Paired with tags by index. A wild from the top row starts 35 above its cell, one from the
    // middle row right on it, and one from the bottom row 20 below.
    std::vector<Vec2> startsAt;
    // The frame of the end ("0": inside the post; the growths take 0.25 s)
    // and whether the sound plays.
    const char* ends;
    bool sounds;
};

TEST_F(SymbolFeatureEffectsTest, inline_wilds_grow_then_stand_on_their_reels_and_end_once) {
    writeInlineWild();
    // Tags count from 105 by place in wildInLineReels, not by reel, and a reel under the armed big
    // wild still uses up its number: reel 3, second in {0, 3}, gets 106 and no 105 exists.
    const InlineCase cases[] = {
        {"the only wild under the armed big wild", true, {0}, {1}, {}, {}, "0", false},
        {"reel 0 under the big wild, reel 3 beside it", true, {0, 3}, {1, 1}, {106}, {cellPlace(3, 1)}, "15", true},
        {"two reels, from the top and the bottom rows", false, {1, 4}, {0, 2}, {105, 106},
         {cellPlace(1, 0) + Vec2(0, 35), cellPlace(4, 2) - Vec2(0, 20)}, "15", true},
    };
    for (const InlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the records and the frame counter start afresh. The end
        // is thereby counted from the post: 0.25 s at 60 frames a second is frame 15.
        answers.clear();
        audio()->clearCalls();
        frame = 0;
        PlayScreenState::wildSpellArmed = c.wildSpellArmed;
        result->wildInLineReels = c.reels;
        result->wildInLineRows = c.rows;
        post("MSG_SHOW_WILD_INLINE", result);
        EXPECT_EQ(inlineWildTags(), c.tags);
        for (size_t i = 0; i < c.tags.size(); ++i) {
            EXPECT_EQ(armatureTagged(c.tags[i])->getPosition(), c.startsAt[i]) << c.tags[i];
            EXPECT_EQ(armatureTagged(c.tags[i])->getLocalZOrder(), 13);
        }
        seconds(3);
        EXPECT_EQ(answers, std::vector<std::string>{std::string(c.ends) + " MSG_ON_WILD_ANIMATION_END with the result"});
        for (size_t i = 0; i < c.tags.size(); ++i) {
            engine::Armature* wild = armatureTagged(c.tags[i]);
            // Whatever row it grew from, a wild comes to rest on the middle one. The index skips
            // the reels at the front that got no armature: for reels {0, 3} and one tag, i = 0
            // gives 0 + 2 - 1 = 1, which is reel 3.
            EXPECT_EQ(wild->getPosition(), cellPlace(c.reels[i + c.reels.size() - c.tags.size()], 1));
            EXPECT_EQ(wild->getAnimation()->getCurrentMovementID(), "wildinline");
        }
        // Two wilds growing together still make a single playEffect call.
        EXPECT_EQ(callsOf("wild_inline.mp3"), c.sounds ? std::vector<std::string>{"playEffect"} : std::vector<std::string>{});
        post("MSG_STOP_DRAW_LINE");
        EXPECT_TRUE(inlineWildTags().empty());
        EXPECT_EQ(callsOf("wild_inline.mp3"),
                  c.sounds ? (std::vector<std::string>{"playEffect", "stopEffect"}) : std::vector<std::string>{});
    }
}

TEST_F(SymbolFeatureEffectsTest, the_inline_wild_end_comes_once_whatever_the_movements_loop_setting) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "played once");
        writeInlineWild(loop);
        // Drops data loaded by the previous pass, so that the file just rewritten with the other
        // loop setting is the one read.
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo("wildinline.ExportJson");
        answers.clear();
        frame = 0;
        result->wildInLineReels = {2};
        result->wildInLineRows = {1};
        post("MSG_SHOW_WILD_INLINE", result);
        // Long enough for a looping movement to come round again, so an end sent on each pass
        // would show up as extra answers.
        seconds(5);
        EXPECT_EQ(answers, std::vector<std::string>{"15 MSG_ON_WILD_ANIMATION_END with the result"});
        post("MSG_STOP_DRAW_LINE");
    }
}

TEST_F(SymbolFeatureEffectsTest, inline_wilds_without_their_armature_end_on_a_later_frame) {
    result->wildInLineReels = {1, 2};
    result->wildInLineRows = {1, 0};
    post("MSG_SHOW_WILD_INLINE", result);
    EXPECT_TRUE(answers.empty()) << "ended inside the post that asked";
    EXPECT_TRUE(inlineWildTags().empty());
    // The end is due one frame after the post; the two further frames show that it is not
    // repeated.
    frames(3);
    EXPECT_EQ(answers, std::vector<std::string>{"1 MSG_ON_WILD_ANIMATION_END with the result"});
}

TEST_F(SymbolFeatureEffectsTest, the_big_wild_hangs_over_reel_0_until_the_spell_is_disarmed) {
    writeArmature("bigwild", false, {"bigwild_expand", "bigwild_loop"});
    post("MSG_SHOW_WILDSPELL_ANIMATION");
    post("MSG_SHOW_WILDSPELL_ANIMATION");
    engine::Armature* wild = armatureTagged(120);
    ASSERT_NE(wild, nullptr);
    int shown = 0;
    // Counted by hand because getChildByTag returns a single node and would not reveal a second
    // big wild with the same tag.
    for (engine::Node* child : lines->getChildren()) {
        shown += child->getTag() == 120;
    }
    EXPECT_EQ(shown, 1) << "armed twice, it still shows one";
    EXPECT_EQ(wild->getLocalZOrder(), 13);
    EXPECT_EQ(wild->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(wild->getScale(), 1.4f);
    const Vec2& origin = PlayScreenState::reelWindowOrigin;
    EXPECT_EQ(wild->getPosition(), Vec2(origin.x - 1265.0f / 2 + 126, origin.y + 330 + 20));
    EXPECT_EQ(wild->getAnimation()->getCurrentMovementID(), "bigwild_expand");
    seconds(1);
    EXPECT_EQ(wild->getAnimation()->getCurrentMovementID(), "bigwild_loop");

    post("MSG_STOP_DRAW_LINE");
    EXPECT_EQ(armatureTagged(120), wild) << "the line display's stop leaves the big wild";
    post("MSG_REMOVE_WILDSPELL_ANIMATION");
    EXPECT_EQ(lines->getChildByTag(120), nullptr);
    EXPECT_FALSE(engine::ArmatureDataManager::getInstance()->isFileLoaded("bigwild.ExportJson"));
}

} // namespace
