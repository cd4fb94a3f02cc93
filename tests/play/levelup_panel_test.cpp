/*
 * Checks the level-up panel, from the pure layout rules to the panel on screen. levelupRewards and
 * levelupPrompts are tested alone with plain values. The panel tests prepare the row of level 13,
 * post MSG_SHOW_LEVELUP through open(), step time, and close the panel by a tap or by
 * MSG_DISMISS_LEVELUP. What the panel sends back is collected in answers, where each entry starts
 * with the number of frames passed.
 */
#include "LineLayerFixture.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "play/LevelupLayout.h"
#include "state/LevelInfo.h"
#include "state/Me.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using slots_kelvo::LevelInfo;
using slots_kelvo::PlayScreenState;

// The counts of one level's row and the icons they must give. In the row, wilds are stored as
// bonusBoost2 and boosts as bonusBoost5.
struct RewardCase {
    const char* name;
    int coins;
    int bombs;
    int wilds;
    int boosts;
    // "picture count x" of each icon, in order.
    std::vector<std::string> icons;
};

TEST(LevelupLayoutTest, the_rewards_spread_over_the_container_by_how_many_there_are) {
    // The positions depend on how many kinds there are and not on which: both sets of three stand
    // at 84, 274 and 474. A level with no coins, bombs or spells keeps the coin icon, at the 60 of
    // the full set and not at the 284 of coins alone.
    const RewardCase cases[] = {
        {"all four", 3000, 1, 2, 3,
         {"ic_bonus_coin.png 3000 60", "bt_bomb_nor.png 1 200", "bt_wild_nor.png 2 350", "bt_boost5_nor.png 3 500"}},
        {"coins and boosts", 3000, 0, 0, 3, {"ic_bonus_coin.png 3000 169", "bt_boost5_nor.png 3 389"}},
        {"coins, wilds and boosts", 3000, 0, 2, 3,
         {"ic_bonus_coin.png 3000 84", "bt_wild_nor.png 2 274", "bt_boost5_nor.png 3 474"}},
        {"coins, bombs and wilds", 3000, 1, 2, 0,
         {"ic_bonus_coin.png 3000 84", "bt_bomb_nor.png 1 274", "bt_wild_nor.png 2 474"}},
        {"coins alone", 3000, 0, 0, 0, {"ic_bonus_coin.png 3000 284"}},
        {"no coins still shows them", 0, 0, 0, 0, {"ic_bonus_coin.png 0 60"}},
    };
    for (const RewardCase& c : cases) {
        LevelInfo* row = LevelInfo::create();
        row->bonusCoin = c.coins;
        row->bonusBomb = c.bombs;
        row->bonusBoost2 = c.wilds;
        row->bonusBoost5 = c.boosts;
        std::vector<std::string> icons;
        for (const slots_kelvo::LevelupReward& reward : slots_kelvo::levelupRewards(*row)) {
            // The x is cut to a whole number, so a fraction in the computed place does not show in
            // the comparison.
            icons.push_back(std::string(reward.image) + " " + std::to_string(reward.count) + " " +
                            std::to_string(static_cast<int>(reward.x)));
        }
        EXPECT_EQ(icons, c.icons) << c.name;
    }
}

TEST(LevelupLayoutTest, the_prompts_a_level_raises) {
    struct Prompt {
        int level;
        bool rateUs;
        bool socialTip;
    };
    // In these rows the rating prompt comes at 6, 10, 20 and 30 and the social tip at 5, 10, 15,
    // 20 and 30, so a level can raise both, one or neither.
    const Prompt prompts[] = {{6, true, false}, {10, true, true}, {15, false, true}, {7, false, false},
                              {20, true, true}, {5, false, true}, {9, false, false}, {30, true, true}};
    for (const Prompt& p : prompts) {
        const slots_kelvo::LevelupPrompts raised = slots_kelvo::levelupPrompts(p.level);
        EXPECT_EQ(raised.rateUs, p.rateUs) << p.level;
        EXPECT_EQ(raised.socialTip, p.socialTip) << p.level;
    }
}

// The panel over "ocean" for a player who reached level 13, whose row gives
// 3000 coins, a bomb, two wild spells and three boosts.
class LevelupPanelTest : public LineLayerFixture {
protected:
    void SetUp() override {
        LineLayerFixture::SetUp();
        // The values are written into the controller's own row, which is where the panel looks
        // them up, so this has to happen before open().
        LevelInfo* row = controller->getLevelInfo(13);
        row->bonusCoin = 3000;
        row->bonusBomb = 1;
        row->bonusBoost2 = 2;
        row->bonusBoost5 = 3;
        row->maxBet = 5000;
        row->specialBonus = 1200;
        row->megaBonus = 2400;
        // The shown level stays one behind the player's, as it is at the moment of a level-up. The
        // same two numbers bound the search for an unlocked machine.
        PlayScreenState::shownLevel = 12;
        controller->getMe()->xpLevel = 13;
        sheet = engine::Texture2D::create("levelup-sheet.png", engine::Size(1024, 1024));
        // The collect button needs its picture. Without the normal one, a tap anywhere closes the
        // panel.
        for (const char* picture : {"bt_collect_nor.png", "bt_collect_hl.png"}) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 300, 100)), picture);
        }
    }
    void open(int level = 13) {
        // The flag is raised before the message, so that a test can see the dismissal clear it.
        PlayScreenState::levelupShowing = true;
        post("MSG_SHOW_LEVELUP", level);
    }
    // The reward icons' container, or null.
    engine::Node* rewards() const {
        for (engine::Node* child : onPanel()) {
            // The container is recognised by its size alone, so a new size in the panel has to be
            // repeated here.
            if (child->getContentSize() == engine::Size(548, 166)) {
                return child;
            }
        }
        return nullptr;
    }
    // Collects texts depth first, a label before its own children, so the expected lists follow
    // the order in which the nodes were added.
    std::vector<std::string> labelTexts(engine::Node* root) const {
        std::vector<std::string> texts;
        for (engine::Node* child : root->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                texts.push_back(label->getString());
            }
            for (const std::string& text : labelTexts(child)) {
                texts.push_back(text);
            }
        }
        return texts;
    }
    engine::Node* collectMenu() const {
        for (engine::Node* child : onPanel()) {
            if (dynamic_cast<engine::Menu*>(child)) {
                return child;
            }
        }
        return nullptr;
    }
    // Where the collect button sits on the 1920 x 1080 screen.
    void tapCollect() { input.tap(960, 540 - 250); }

    engine::Texture2D* sheet = nullptr;
};

TEST_F(LevelupPanelTest, shows_the_level_its_rewards_and_its_values) {
    open();
    ASSERT_TRUE(panelShown());
    ASSERT_NE(rewards(), nullptr);
    std::vector<float> places;
    for (engine::Node* icon : rewards()->getChildren()) {
        places.push_back(icon->getPositionX());
        EXPECT_EQ(icon->getPositionY(), 83);
    }
    EXPECT_EQ(places, (std::vector<float>{60, 200, 350, 500}));
    // The counts are found inside the container, which means that each number belongs to an icon
    // and moves and fades with it.
    EXPECT_EQ(labelTexts(rewards()), (std::vector<std::string>{"3000", "1", "2", "3"}));
    EXPECT_EQ(labelTexts(lines->animationBg),
              (std::vector<std::string>{"13", "3000", "1", "2", "3", "5000", "MAX BET", "1200", "SPECIAL BONUS",
                                        "2400", "MEGA BONUS"}));
    EXPECT_EQ(lines->animationBg->getBackGroundColorLayer()->getColor4B(), engine::Color4B(0, 0, 0, 128));
}

TEST_F(LevelupPanelTest, reveals_the_level_then_the_rewards_then_the_rows_and_the_button) {
    open();
    engine::Label* level = nullptr;
    std::vector<engine::Node*> rows;
    for (engine::Node* child : onPanel()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            // The panel has one label directly on it, the level. The other texts sit deeper,
            // inside the icons and rows.
            level = label;
        } else if (dynamic_cast<engine::Layout*>(child) && child->getContentSize().width == 1920) {
            rows.push_back(child);
        }
    }
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(level->getPosition(), engine::Vec2(965, 800));
    std::vector<float> rowHeights;
    for (engine::Node* row : rows) {
        rowHeights.push_back(row->getPositionY());
    }
    EXPECT_EQ(rowHeights, (std::vector<float>{450, 410, 370}));
    engine::Node* icon = rewards()->getChildren().at(0);
    engine::Node* menu = collectMenu();
    ASSERT_NE(menu, nullptr);

    // What should be visible at one moment. A value of -1 stands for a change under way, for which
    // only a loose bound is checked.
    struct Stage {
        float at;
        float levelScale;
        int iconOpacity;
        int rowOpacity;
    };
    // Just before each stage's start (1.5 s, 1.8 s, 2.1 s; -1: under way),
    // when the level has grown (about 2.5 s), and once everything has settled.
    const Stage stages[] = {
        {1.45f, 0, 0, 0}, {1.75f, -1, 0, 0}, {2.05f, -1, -1, 0}, {2.56f, 1.1f, 255, -1}, {2.8f, 1.0f, 255, 255},
    };
    float now = 0;
    for (const Stage& stage : stages) {
        // The times in the table count from the opening, so each round steps only the difference,
        // for example 1.75 - 1.45 = 0.3 s.
        seconds(stage.at - now);
        now = stage.at;
        SCOPED_TRACE(stage.at);
        if (stage.levelScale >= 0) {
            EXPECT_NEAR(level->getScale(), stage.levelScale, 0.02f);
        } else {
            EXPECT_GT(level->getScale(), 0.0f);
        }
        if (stage.iconOpacity >= 0) {
            EXPECT_EQ(icon->getOpacity(), stage.iconOpacity);
            EXPECT_EQ(icon->getChildren().at(0)->getOpacity(), stage.iconOpacity) << "the count fades with its icon";
        } else {
            EXPECT_GT(icon->getOpacity(), 0);
        }
        if (stage.rowOpacity >= 0) {
            EXPECT_EQ(rows[0]->getOpacity(), stage.rowOpacity);
            EXPECT_EQ(menu->getOpacity(), stage.rowOpacity);
        } else {
            EXPECT_GT(rows[0]->getOpacity(), 0);
            EXPECT_LT(menu->getOpacity(), 255);
        }
    }
    EXPECT_TRUE(answers.empty()) << "the panel closes only when the player collects";
}

TEST_F(LevelupPanelTest, collecting_closes_once_and_announces_the_dismissal) {
    listenBeneath();
    open();
    // The button works before it has faded in.
    frames(10);
    // This tap misses the button, so it must neither close the panel nor reach the listener below
    // it.
    input.tap(200, 200);
    EXPECT_EQ(touchesBeneath, 0) << "the panel takes every touch";
    EXPECT_TRUE(answers.empty());
    tapCollect();
    // The 10 is the number of frames stepped before the tap, so the answer came within the tap
    // itself.
    EXPECT_EQ(answers, std::vector<std::string>{"10 MSG_ON_LEVELUP_DISMISSED"});
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(onPanel().empty());
    EXPECT_FALSE(PlayScreenState::levelupShowing);
    // The stages still to come went with the panel; a late dismissal does nothing.
    seconds(3);
    post("MSG_DISMISS_LEVELUP");
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(LevelupPanelTest, a_level_that_unlocks_a_machine_announces_it_instead) {
    slots_kelvo::SlotTheme* farm = slots_kelvo::SlotTheme::create("farm");
    farm->unlockLevel = 13;
    // The catalogue keeps the reference the record was made with.
    controller->getThemes().pushBack(farm);
    open();
    post("MSG_DISMISS_LEVELUP");
    // The list holds this single message, so the usual MSG_ON_LEVELUP_DISMISSED is not sent as
    // well.
    EXPECT_EQ(answers, std::vector<std::string>{"0 MSG_SHOW_GAME_UNLOCK_DLG farm"});
}

TEST_F(LevelupPanelTest, a_level_without_its_row_shows_no_rewards_and_still_closes) {
    // The test relies on the controller having no row for level 51, so the panel has only the
    // number to show.
    PlayScreenState::shownLevel = 50;
    controller->getMe()->xpLevel = 51;
    open(51);
    EXPECT_EQ(rewards(), nullptr);
    EXPECT_EQ(labelTexts(lines->animationBg), std::vector<std::string>{"51"});
    seconds(3);
    tapCollect();
    // Three seconds are 180 frames. The button must work although the rewards and rows were left
    // out.
    EXPECT_EQ(answers, std::vector<std::string>{"180 MSG_ON_LEVELUP_DISMISSED"});
}

TEST_F(LevelupPanelTest, without_its_buttons_picture_a_tap_anywhere_closes_the_panel) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("bt_collect_nor.png");
    open();
    // This point is far from the button's place at (960, 290), so only a panel that takes the tap
    // itself can close.
    input.tap(200, 900);
    EXPECT_EQ(answers, std::vector<std::string>{"0 MSG_ON_LEVELUP_DISMISSED"});
}

TEST_F(LevelupPanelTest, stores_the_prompts_of_the_level) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // Both settings start as false, so a true afterwards can only come from opening the panel.
    // Level 10 is used because it raises both prompts.
    settings->setBoolForKey("rate_us_try", false);
    settings->setBoolForKey("show_fb_dlg", false);
    PlayScreenState::shownLevel = 9;
    controller->getMe()->xpLevel = 10;
    open(10);
    EXPECT_TRUE(settings->getBoolForKey("rate_us_try"));
    EXPECT_TRUE(settings->getBoolForKey("show_fb_dlg"));
}

} // namespace
