// The pirate-barrel game's result: the prize spelled out as the score x
// tier, bet, multiplier and prize, the popping prize, share and collect.

#include "bonus/pirates/BeatPirates.h"

#include "bonus/BonusNodes.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/pirates/PirateLayout.h"
#include "core/SpinResult.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

#include <string>

namespace slots_kelvo {

using namespace pirate_layout;

namespace {

const char* const kFont = "font_pirates_game.fnt";
constexpr ShareCheckBox kShareBox;

} // namespace

// Swaps the field for the result: barrels and counter go, a greyed background replaces the bright
// one under the same tag, and the panel slides in with its numbers. The prize is read from
// spinResult and not worked out again here.
void BeatPirates::showResult() {
    hideBarrel();
    playSound("complete_dialog.mp3");
    const VisibleArea area = VisibleArea::now();
    removeChildByTag(BACKGROUND);
    if (engine::Sprite* background = addPicture(this, "pirates_game_bg.jpg", area.centre(), 0, BACKGROUND)) {
        background->setColor(engine::Color3B(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY));
    }
    removeChildByTag(COIN);
    removeChildByTag(SCORE_LABEL);
    engine::Sprite* panel = addPicture(this, "pirates_game_result.png", area.centre(), 50, RESULT_PANEL);
    slideDownFrom(panel, SLIDE, SLIDE_SECONDS);
    // The first number already contains the tier factor, so the row reads as a plain product: a
    // score of 90 at tier 4 appears as 360, followed by bet, multiplier and prize.
    const std::string numbers[] = {std::to_string(round.gameScore * tierMultiplier),
                                   std::to_string(SlotsController::getInstance()->getCurrentBet()),
                                   std::to_string(spinResult->multiplier), std::to_string(spinResult->bonusWin)};
    for (int i = 0; i < 4; ++i) {
        // The numbers are children of the layer, not of the panel, so each gets the same slide
        // distance and time to stay in step with it.
        if (engine::Label* label =
                addLabel(this, kFont, numbers[i], area.fromCentre(NUMBER_DX[i], 0), NUMBERS_Z, RESULT_NUMBER + i)) {
            label->setScale(NUMBERS_SCALE);
            slideDownFrom(label, SLIDE, SLIDE_SECONDS);
        }
    }
    shareChecked = false;
    if (panel) {
        // The menu is put inside the panel, where touchTargets and showShareChecked look for it.
        engine::Menu* menu = addMenu(panel, 100, MENU);
        kShareBox.addOutline(panel, {SHARE_X, SHARE_Y}, 0);
        const engine::Size size = panel->getContentSize();
        auto* collect = engine::MenuItemImage::create("pirates_game_collect_nor.png", "pirates_game_collect_hl.png",
                                                      [this](engine::Ref* sender) { btnCallback(sender); });
        if (menu && collect) {
            collect->setPosition(engine::Vec2(size.width / 2, size.height / 2 - COLLECT_BELOW_MIDDLE));
            menu->addChild(collect, 0, COLLECT_BUTTON);
        }
        kShareBox.addButton(this, menu, {SHARE_X, SHARE_Y});
    }
    // Depth 51 puts the prize just above the panel's 50, and the 0.6 s wait lets the 0.2 s slide
    // finish before it pops.
    popIn(addLabel(this, kFont, std::to_string(spinResult->bonusWin), area.fromCentre(0, PRIZE_ABOVE_CENTRE), 51,
                   PRIZE_LABEL),
          PRIZE_WAIT, PRIZE_POP, 1.0f, PRIZE_POP_SECONDS);
}

void BeatPirates::showShareChecked(bool checked) {
    engine::Node* panel = getChildByTag(RESULT_PANEL);
    kShareBox.showCheckedIn(panel ? panel->getChildByTag(MENU) : nullptr, checked);
}

void BeatPirates::hideResult() {
    // Removing the panel also takes the menu and share box inside it.
    for (const int tag : {RESULT_PANEL, MENU, BACKGROUND, PRIZE_LABEL}) {
        removeChildByTag(tag);
    }
}

} // namespace slots_kelvo
