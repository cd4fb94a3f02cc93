// The level-up panel: the new level, its rewards, maximum bet and bonuses,
// revealed in stages over the darkened screen, until the player collects.

#include "play/SymbolLineLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Layout.h"
#include "play/EffectArt.h"
#include "play/EffectEnd.h"
#include "play/LevelUnlock.h"
#include "play/LevelupLayout.h"
#include "play/PlayScreenState.h"
#include "state/LevelInfo.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <string>

namespace slots_kelvo {

namespace {

const char* const kExportFile = "levelup.ExportJson";
const char* const kArmature = "levelup";
const char* const kFont = "arial.ttf";
constexpr float kLevelFontSize = 62;
constexpr float kCountFontSize = 52;
constexpr float kRowFontSize = 26;
// Places, from the visible centre or from the panel's middle.
constexpr float kLevelRight = 5;
constexpr float kLevelAbove = 260;
constexpr float kRewardsAbove = 55;
constexpr float kButtonBelow = 250;
constexpr float kButtonScale = 0.8f;
constexpr float kIconScale = 0.8f;
constexpr float kCountBelowIcon = 10;
// A row's value ends this far left of the middle, its title begins this far left.
constexpr float kValueLeftOfMiddle = 90;
constexpr float kTitleLeftOfMiddle = 60;

// One line of the panel's lower list. The pointer to member lets a single loop read a different
// field of the level's row for each line.
struct ValueRow {
    const char* title;
    int LevelInfo::*field;
    float belowCentre;
};
const ValueRow kValueRows[] = {
    {"MAX BET", &LevelInfo::maxBet, 90},
    {"SPECIAL BONUS", &LevelInfo::specialBonus, 130},
    {"MEGA BONUS", &LevelInfo::megaBonus, 170},
};

// The stages' times: the label grows from 1.5 s, the rewards fade in from
// 1.8 s, the rows and the button from 2.1 s.
constexpr float kFirstStageSeconds = 1.5f;
constexpr float kStageGapSeconds = 0.3f;
constexpr float kGrowSeconds = 1.0f;
constexpr float kGrowScale = 1.1f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kFadeSeconds = 0.5f;
constexpr uint8_t kOpaque = 255;

const engine::Size kShadowOffset(2, -2);

// Gives null when the label cannot be made, so each caller checks the result before using it.
engine::Label* textLabel(const std::string& text, float size, const engine::Color4B& colour) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    if (label) {
        label->setTextColor(colour);
        label->enableShadow(engine::Color4B::BLACK, kShadowOffset, 0);
    }
    return label;
}

// Works on nodes that were built with opacity 0: they stay unseen until their stage comes, then
// reach full opacity in half a second.
void fadeIn(engine::Node* node) {
    node->runAction(engine::FadeTo::create(kFadeSeconds, kOpaque));
}

} // namespace

// Builds the whole panel at once but leaves its label at scale 0 and its rewards, rows and button
// at opacity 0; revealLevelupInStages then brings them in. Each part that cannot be made is left
// out, and the rest of the panel still works. The panel stays open until dismissLevelup runs.
void SymbolLineLayer::showLevelup(int level) {
    initAnimationBgIfNeed();
    levelupOpen = true;
    // levelupOpen is already set at this point because dismissLevelup returns at once without it.
    // If it were set later, the close below would do nothing and the level-up would never be
    // reported as dismissed.
    if (!animationBg) {
        // Nothing to show it on: it closes by itself.
        endOnLaterFrame(this, [this] { dismissLevelup(); });
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const float centreY = director->getVisibleOrigin().y + visible.height / 2;
    animationBg->setTouchEnabled(true);
    animationBg->setVisible(true);
    engine::Armature* armature = loadArmature(kExportFile, kArmature);
    if (armature) {
        armature->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
        animationBg->addChild(armature);
    }

    levelupLabel = textLabel(std::to_string(level), kLevelFontSize, engine::Color4B::WHITE);
    if (levelupLabel) {
        levelupLabel->setPosition(animationBg->getContentSize().width / 2 + kLevelRight, centreY + kLevelAbove);
        // Scale 0 hides the label until the first stage makes it grow.
        levelupLabel->setScale(0);
        animationBg->addChild(levelupLabel);
    }

    // Without the level's row there is nothing to show of its rewards.
    if (LevelInfo* row = SlotsController::getInstance()->getLevelInfo(static_cast<unsigned int>(level))) {
        engine::Layout* rewards = engine::Layout::create();
        if (rewards) {
            rewards->setContentSize(engine::Size(LEVELUP_REWARDS_WIDTH, LEVELUP_REWARDS_HEIGHT));
            rewards->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            rewards->setPosition(visible.width / 2, visible.height / 2 + kRewardsAbove);
            animationBg->addChild(rewards);
            // The x of each reward counts from the container's left edge, so the container has to
            // be as wide as the width levelupRewards spreads them over.
            for (const LevelupReward& reward : levelupRewards(*row)) {
                levelupIcons.push_back(addLevelupBonus(reward.image, reward.x, reward.count, rewards));
            }
        }
        for (const ValueRow& value : kValueRows) {
            // A line that could not be built gives null and is kept out of levelupRows, since the
            // reveal uses each entry without a check.
            if (engine::Node* shown = showLevelupLabel(row->*value.field, animationBg, value.title,
                                                       centreY - value.belowCentre)) {
                levelupRows.push_back(shown);
            }
        }
    }

    auto* collect = engine::MenuItemImage::create("bt_collect_nor.png", "bt_collect_hl.png", "",
                                                  [this](engine::Ref*) { dismissLevelup(); });
    // With no button there is no menu either, so a menu that exists also proves that collect can
    // be used, both here and in the picture check further down.
    engine::Menu* menu = collect ? engine::Menu::create({collect}) : nullptr;
    if (menu) {
        collect->setPosition(visible.width / 2, centreY - kButtonBelow);
        collect->setScale(kButtonScale);
        menu->setPosition(engine::Vec2::ZERO);
        // The button fades in with the rows, in the last stage.
        menu->setOpacity(0);
        animationBg->addChild(menu);
        levelupMenu = menu;
    }
    // Without its button's picture the panel closes on a tap anywhere, so the player is never stuck.
    const bool buttonShown = menu && isPictureShown(collect->getNormalImage());
    // The handler is set in both cases: an empty one, when the button shows, replaces whatever
    // handler the background had before, so a tap beside the button does not close the panel.
    animationBg->addClickEventListener(buttonShown ? engine::Widget::ClickCallback()
                                                   : [this](engine::Ref*) { dismissLevelup(); });

    revealLevelupInStages();
    if (armature) {
        armature->getAnimation()->play(kArmature);
    }
    // The prompts are only noted in the stored settings here; nothing is shown over the panel. A
    // level that raises none leaves the stored values as they were.
    const LevelupPrompts prompts = levelupPrompts(level);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    if (prompts.rateUs) {
        settings->setBoolForKey("rate_us_try", true);
    }
    if (prompts.socialTip) {
        settings->setBoolForKey("show_fb_dlg", true);
    }
}

// Each stage only starts actions on the nodes themselves and does not wait for them, so the stages
// overlap: the label grows until 2.5 s and settles by 2.6 s, while the rewards are fully shown at
// 2.3 s and the rows at 2.6 s. The callbacks read the members when they run, not when the sequence
// is made.
void SymbolLineLayer::revealLevelupInStages() {
    auto growLabel = [this] {
        // The label is null when its text could not be made, and the other stages still follow.
        if (levelupLabel) {
            levelupLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, kGrowScale),
                                                             engine::ScaleTo::create(kSettleSeconds, 1.0f)));
        }
    };
    auto showRewards = [this] {
        for (engine::Node* icon : levelupIcons) {
            fadeIn(icon);
            // The count is the icon's first child and was given its own opacity of 0, so it needs
            // its own fade. An icon whose count could not be made has no children.
            if (!icon->getChildren().empty()) {
                fadeIn(icon->getChildren().at(0));
            }
        }
    };
    auto showRows = [this] {
        for (engine::Node* row : levelupRows) {
            fadeIn(row);
        }
        if (levelupMenu) {
            fadeIn(levelupMenu);
        }
    };
    // Run on the panel, so that closing it stops what has not come yet.
    animationBg->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFirstStageSeconds), engine::CallFunc::create(growLabel),
        engine::DelayTime::create(kStageGapSeconds), engine::CallFunc::create(showRewards),
        engine::DelayTime::create(kStageGapSeconds), engine::CallFunc::create(showRows)));
}

// Returns the icon, already attached to the parent and still transparent, for the caller to fade
// in later. It stands halfway up the parent, at 83 in a container 166 high.
engine::Node* SymbolLineLayer::addLevelupBonus(const std::string& image, float x, int count, engine::Node* parent) {
    // A missing picture still leaves the count in its place.
    engine::Node* icon = engine::Sprite::create(image);
    if (!icon) {
        icon = engine::Node::create();
    }
    icon->setPosition(x, parent->getContentSize().height / 2);
    icon->setScale(kIconScale);
    icon->setOpacity(0);
    if (engine::Label* shown = textLabel(std::to_string(count), kCountFontSize, engine::Color4B::YELLOW)) {
        // Anchored at its top middle, the count hangs below the icon: its upper edge is 10 under
        // the icon's lower edge, whatever the height of the text.
        shown->setAnchorPoint(engine::Vec2(0.5f, 1));
        shown->setPosition(icon->getContentSize().width / 2, -kCountBelowIcon);
        shown->setOpacity(0);
        icon->addChild(shown);
    }
    parent->addChild(icon);
    return icon;
}

// Returns the finished row, or null when any of its three parts could not be made; in that case
// nothing has been attached to the parent.
engine::Node* SymbolLineLayer::showLevelupLabel(int value, engine::Node* parent, const std::string& title, float y) {
    engine::Label* amount = textLabel(std::to_string(value), kRowFontSize, engine::Color4B::WHITE);
    engine::Label* name = textLabel(title, kRowFontSize, engine::Color4B::WHITE);
    engine::Layout* row = engine::Layout::create();
    if (!amount || !name || !row) {
        return nullptr;
    }
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    row->setContentSize(engine::Size(width, amount->getContentSize().height));
    row->setOpacity(0);
    // The labels fade in with their row.
    row->setCascadeOpacityEnabled(true);
    row->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    row->setPosition(width / 2, y);
    const float middle = row->getContentSize().height / 2;
    // The amount is anchored at its right edge and the title at its left, so the gap between them
    // stays the same for numbers of any length. On a screen 960 wide the amounts end at 390 and
    // the titles begin at 420.
    amount->setAnchorPoint(engine::Vec2(1, 0.5f));
    amount->setPosition(width / 2 - kValueLeftOfMiddle, middle);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(width / 2 - kTitleLeftOfMiddle, middle);
    row->addChild(amount);
    row->addChild(name);
    parent->addChild(row);
    return row;
}

// Ends the panel, whether by the button, a tap or the close without a background. The levelupOpen
// check lets this run once for each showing, so a second tap cannot report the same level-up
// twice.
void SymbolLineLayer::dismissLevelup() {
    if (!levelupOpen) {
        return;
    }
    levelupOpen = false;
    emptyAnimationBg();
    // These members point at nodes built under the background, so they are dropped as it is
    // emptied. showLevelup only appends to the two lists; entries left in them would be faded
    // again at the next level-up.
    levelupLabel = nullptr;
    levelupIcons.clear();
    levelupRows.clear();
    levelupMenu = nullptr;
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kExportFile);
    PlayScreenState::levelupShowing = false;

    SlotsController* controller = SlotsController::getInstance();
    const Me* me = controller->getMe();
    // shownLevel still holds the level from before this level-up, as
    // SlotsSymbolLayer::onLevelupDismissed moves it up later. Going from 4 to 6, the search
    // therefore gets 4 and 6. Without a player the upper level is 0.
    SlotTheme* unlocked = machineUnlockedBetween(controller->getThemes(), PlayScreenState::shownLevel,
                                                 me ? static_cast<unsigned int>(me->xpLevel) : 0u);
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // Just one of the two messages goes out: when a machine was unlocked its dialog is asked for,
    // and the dismissal is not posted from here.
    if (unlocked) {
        centre->postNotification("MSG_SHOW_GAME_UNLOCK_DLG", unlocked);
    } else {
        centre->postNotification("MSG_ON_LEVELUP_DISMISSED");
    }
}

} // namespace slots_kelvo
