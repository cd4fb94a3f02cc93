// The dinosaur-egg game's reveals, the end of the round with the eggs
// left shown darkened, the report of both prizes and the result.

#include "bonus/jurassic/LuckyDinosaurEgg.h"

#include "bonus/BonusNodes.h"
#include "bonus/BonusPrize.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/jurassic/DinosaurLayout.h"
#include "bonus/jurassic/DinosaurRules.h"
#include "core/SpinResult.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <climits>
#include <string>

namespace slots_kelvo {

using namespace dinosaur_layout;

namespace {

const char* const kFont = "font_jurassic_game.fnt";
constexpr ShareCheckBox kShareBox;
// One value for all three channels gives a neutral grey, so a tint darkens a picture without
// shifting its hue.
const engine::Color3B kDark(DARK, DARK, DARK);

void darken(engine::Node* node, bool dark) {
    if (node && dark) {
        node->setColor(kDark);
    }
}

} // namespace

// Draws what egg `number` held, in one of two modes. With `dark` false it is the player's own
// crack: the split effect and the whole egg go at once and a sound plays. With `dark` true it
// shows an egg left over at the end: no sound, a grey tint, and the whole egg stays because
// onEggCrackFinished is already fading it out. `number` picks the shell and the tags, `outcome`
// picks the contents.
void LuckyDinosaurEgg::revealEgg(int number, const engine::Vec2& at, int outcome, bool dark) {
    const bool tablet = layoutIndex() == 1;
    const float scale = pictureScale(tablet);
    if (!dark) {
        removeChildByTag(SPLIT);
        removeChildByTag(EGG + number);
    }
    // Depths stack the parts: creature 4, shell 5, dinosaur 7, prize 8. The creature therefore
    // sits behind the broken shell and the prize in front of both.
    engine::Sprite* cracked = addPicture(
        this, "jurassic_game_egg_crack_" + std::to_string(eggTypes[static_cast<size_t>(number)]) + ".png", at, 5,
        CRACKED_EGG + number);
    if (cracked) {
        cracked->setScale(scale);
        // Anchored at the middle of the bottom edge, as are the other parts, so `at` is the ground
        // point and pictures of different heights or scales stand on the same line.
        cracked->setAnchorPoint(engine::Vec2(0.5f, 0));
        darken(cracked, dark);
        // A leftover shell starts invisible and fades in over CREATURE_FADE, the same time the
        // whole egg takes to fade out, so one turns into the other.
        if (dark) {
            cracked->setOpacity(0);
            cracked->runAction(engine::FadeIn::create(CREATURE_FADE));
        }
    }
    // The dinosaur pays nothing and has an animation instead of a creature picture. Returning here
    // also keeps its outcome from being used as an index into DINOSAUR_SCORE_ARRAY below.
    if (outcome == DinosaurRules::DINOSAUR) {
        if (!dark) {
            playSound("jurassic_game_over.mp3");
        }
        if (engine::Armature* dinosaur = addArmature(this, "jurassiceggdie", at, 7, DINOSAUR)) {
            dinosaur->setScale(scale);
            dinosaur->setAnchorPoint(engine::Vec2(0.5f, 0));
            dinosaur->getAnimation()->play("jurassiceggdie", -1, -1);
        }
        return;
    }
    if (!dark) {
        playSound("jurassic_game_score.mp3");
    }
    const bool bomb = outcome == DinosaurRules::BOMB;
    const float shownScale = creatureScale(tablet, dark, bomb);
    if (engine::Sprite* creature = addPicture(this, "jurassic_game_dinosaur_" + std::to_string(outcome) + ".png", at,
                                              4, CREATURE + number)) {
        creature->setScale(shownScale);
        creature->setAnchorPoint(engine::Vec2(0.5f, 0));
        creature->setOpacity(0);
        darken(creature, dark);
        creature->runAction(engine::FadeIn::create(CREATURE_FADE));
    }
    engine::Node* prize = nullptr;
    // A bomb shows an icon, another outcome its coin value. The outcome doubles as the index into
    // DINOSAUR_SCORE_ARRAY, which is why bomb and dinosaur must be sorted out before the lookup.
    if (bomb) {
        prize = addPicture(this, "jurassic_game_bomb.png", at + engine::Vec2(0, ICON_DROP), 8, EGG_PRIZE + number);
        if (prize) {
            prize->setScale(ICON_SCALE);
        }
    } else {
        prize = addLabel(this, "fnt_white.fnt",
                         std::to_string(DinosaurRules::DINOSAUR_SCORE_ARRAY[static_cast<size_t>(outcome)]),
                         at + engine::Vec2(0, VALUE_ABOVE), 8, EGG_PRIZE + number);
        if (prize) {
            prize->setScale(shownScale);
        }
    }
    if (prize) {
        prize->setAnchorPoint(engine::Vec2(0.5f, 0));
        darken(prize, dark);
        // The prize drops by ICON_DROP. The bomb icon started that much above `at` and so lands on
        // it; a value ends at VALUE_ABOVE - ICON_DROP above it.
        moveAfter(prize, 0, ICON_DROP_SECONDS, engine::Vec2(0, -ICON_DROP), false);
    }
}

// Runs once a crack's animation is over and decides whether the round goes on. It ends on the
// dinosaur or when openedEggs holds DinosaurRules::EGGS entries, so the egg just cracked must
// already be in that list, or the last egg would not end the game.
void LuckyDinosaurEgg::onEggCrackFinished(int outcome) {
    if (outcome == DinosaurRules::DINOSAUR) {
        // Taken away before the loop below, which can add a dinosaur under the same tag.
        removeChildByTag(DINOSAUR);
    }
    cracking = false;
    updateScoreAndBomb();
    if (outcome != DinosaurRules::DINOSAUR && openedEggs.size() < static_cast<size_t>(DinosaurRules::EGGS)) {
        return;
    }
    gameOver = true;
    // Deals the outcomes not yet used to the unopened eggs in index order. With eggs 3 and 7
    // opened and nextResult at 2, egg 0 shows eggResults[2], egg 1 [3], egg 2 [4] and egg 4 [5].
    // The bound on nextResult stops the loop if the outcomes run out first.
    for (int egg = 0; egg < DinosaurRules::EGGS && nextResult < eggResults.size(); ++egg) {
        if (std::find(openedEggs.begin(), openedEggs.end(), egg) != openedEggs.end()) {
            continue;
        }
        if (engine::Node* node = getChildByTag(EGG + egg)) {
            node->runAction(engine::Sequence::create(engine::FadeOut::create(CREATURE_FADE), engine::RemoveSelf::create()));
        }
        revealEgg(egg, eggPosition(egg), eggResults[nextResult++], true);
    }
    // The wait leaves the darkened eggs on view. It also applies when every egg was opened and the
    // loop had nothing to show.
    runAfter(this, REPORT_AFTER, [this] { reportResult(); });
}

// Fixes both prizes in the fields that showResult and beforeBonusEnd read later, so it has to run
// before either of them.
void LuckyDinosaurEgg::reportResult() {
    coinPrize = bonusPrize(score, SlotsController::getInstance()->getCurrentBet(), spinResult->multiplier);
    // A bet of 1 leaves bombs x multiplier: 3 bombs at multiplier 2 make 6. The product is a long
    // long and bombPrize an int, so it is capped at INT_MAX before the cast instead of wrapping.
    bombPrize = static_cast<int>(std::min<long long>(bonusPrize(bombCount, 1, spinResult->multiplier), INT_MAX));
    reportPrize(coinPrize, bombPrize);
}

void LuckyDinosaurEgg::showResult() {
    playSound("complete_dialog.mp3");
    // Clears the whole round in one go, so tags such as BACKGROUND can be used again below without
    // two children sharing one.
    removeAllChildren();
    const VisibleArea area = VisibleArea::now();
    if (engine::Sprite* background = addPicture(this, "jurassic_game_bg.jpg", area.centre(), 0, BACKGROUND)) {
        background->setColor(kDark);
    }
    // The parts of the result slide the same distance in the same time, so they come down together
    // as if they were one panel.
    slideDownFrom(addPicture(this, "jurassic_game_result.jpg", area.centre(), 1, RESULT_PANEL), SLIDE, SLIDE_SECONDS);
    const engine::Vec2 box = area.fromCentre(SHARE_DX, SHARE_DY);
    slideDownFrom(kShareBox.addOutline(this, box, 2), SLIDE, SLIDE_SECONDS);
    // One menu holds both collect and the share button, so sliding the menu moves both. Its tag is
    // how showShareChecked finds the box again.
    engine::Menu* menu = addMenu(this, 2, RESULT_MENU);
    auto* collect = engine::MenuItemImage::create("jurassic_game_btn_collect_nor.png",
                                                  "jurassic_game_btn_collect_hl.png",
                                                  [this](engine::Ref*) { onCollectClicked(); });
    if (menu && collect) {
        collect->setPosition(area.fromCentre(0, COLLECT_DY));
        menu->addChild(collect);
    }
    kShareBox.addButton(this, menu, box);
    slideDownFrom(menu, SLIDE, SLIDE_SECONDS);

    // Without bombs the coin line takes its own heights and the bomb line is left out. In each
    // pair of heights, index 0 is for the icon and index 1 for the number.
    const bool bombs = bombPrize > 0;
    const float* coinLine = bombs ? COIN_AND_BOMB_DY : COIN_ONLY_DY;
    slideDownFrom(addPicture(this, "jurassic_game_coin.png", area.fromCentre(ICON_DX, coinLine[0]), 8, COIN), SLIDE,
                  SLIDE_SECONDS);
    engine::Label* coins = addLabel(this, kFont, std::to_string(coinPrize), area.fromCentre(0, coinLine[1]), 8, SCORE_LABEL);
    if (coins) {
        // Anchored at its left edge, so a longer number grows to the right and stays clear of the
        // icon.
        coins->setAnchorPoint(engine::Vec2(0, 0.5f));
        slideDownFrom(coins, SLIDE, SLIDE_SECONDS);
    }
    if (bombs) {
        if (engine::Sprite* icon = addPicture(this, "jurassic_game_bomb.png", area.fromCentre(ICON_DX, BOMB_DY[0]), 8, BOMB)) {
            icon->setScale(RESULT_BOMB_SCALE);
            slideDownFrom(icon, SLIDE, SLIDE_SECONDS);
        }
        if (engine::Label* label = addLabel(this, kFont, std::to_string(bombPrize), area.fromCentre(0, BOMB_DY[1]), 8,
                                            BOMB_LABEL)) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            slideDownFrom(label, SLIDE, SLIDE_SECONDS);
        }
    }
}

void LuckyDinosaurEgg::showShareChecked(bool checked) {
    kShareBox.showCheckedIn(getChildByTag(RESULT_MENU), checked);
}

void LuckyDinosaurEgg::hideResult() {
    removeAllChildren();
}

void LuckyDinosaurEgg::beforeBonusEnd() {
    // Also a bomb prize of 0, which the control bar ignores.
    engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_BOMB_COUNT",
                                                                static_cast<long long>(bombPrize));
}

} // namespace slots_kelvo
