// The farm game's result: the prize spelled out as the value x tier, bet,
// multiplier and prize, the popping prize, share and the back button.

#include "bonus/farm/FarmGame.h"

#include "bonus/BonusNodes.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/farm/FarmLayout.h"
#include "core/SpinResult.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

#include <string>

namespace slots_kelvo {

using namespace farm_layout;

namespace {

const char* const kFont = "font_farm_game.fnt";
constexpr ShareCheckBox kShareBox;

} // namespace

// Needs resultValue, tierMultiplier and spinResult to be final, since the numbers are turned into
// text once here and not refreshed. The shown prize is spinResult's bonusWin, not a product worked
// out from the other three numbers.
void FarmGame::showResult() {
    hideGameItem();
    playSound("complete_dialog.mp3");
    const VisibleArea area = VisibleArea::now();
    // The field's background carries the same tag as the grey one added next. Taking it out first
    // keeps a single child under BACKGROUND, so the one removal in hideResult is enough.
    removeChildByTag(BACKGROUND);
    if (engine::Sprite* background = addPicture(this, "farm_game_bg.jpg", area.centre(), 0, BACKGROUND)) {
        background->setColor(engine::Color3B(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY));
    }
    engine::Sprite* panel = addPicture(this, "farm_game_result.png", area.centre(), 1, RESULT_PANEL);
    slideDownFrom(panel, SLIDE, SLIDE_SECONDS);
    // The order matches NUMBER_DX from left to right. The first entry already holds the tier: a
    // value of 200 at tier 5 shows as 1000.
    const std::string numbers[] = {std::to_string(resultValue * tierMultiplier),
                                   std::to_string(SlotsController::getInstance()->getCurrentBet()),
                                   std::to_string(spinResult->multiplier), std::to_string(spinResult->bonusWin)};
    for (int i = 0; i < 4; ++i) {
        // The labels are children of the layer, not of the panel, so each needs its own slide,
        // with the panel's distance and time, to arrive together with it. They take tags 1001 to
        // 1004, which hideResult counts through again.
        if (engine::Label* label = addLabel(this, kFont, numbers[i], area.fromCentre(NUMBER_DX[i], -NUMBERS_BELOW_CENTRE),
                                            2, RESULT_NUMBER + i)) {
            label->setScale(NUMBERS_SCALE);
            slideDownFrom(label, SLIDE, SLIDE_SECONDS);
        }
    }
    shareChecked = false;
    if (panel) {
        // The outline, menu and back button hang in the panel, so they slide with it and go when
        // it is removed. Without a panel none of them is built, but the numbers and the prize
        // still show.
        kShareBox.addOutline(panel, {SHARE_X, SHARE_Y}, 0);
        engine::Menu* menu = addMenu(panel, 2, MENU);
        const engine::Size size = panel->getContentSize();
        auto* back = engine::MenuItemImage::create("farm_game_back_nor.png", "farm_game_back_hl.png",
                                                   [this](engine::Ref* sender) { btnCallback(sender); });
        if (menu && back) {
            back->setPosition(engine::Vec2(size.width / 2, size.height / 2 - BACK_BELOW_MIDDLE));
            back->setScale(BUTTON_SCALE);
            menu->addChild(back, 0, BACK_BUTTON);
        }
        kShareBox.addButton(this, menu, {SHARE_X, SHARE_Y});
    }
    // The wait of 0.6 seconds is longer than the 0.2 second slide, so the prize pops once the
    // panel has settled.
    popIn(addLabel(this, kFont, std::to_string(spinResult->bonusWin), area.fromCentre(0, PRIZE_ABOVE_CENTRE), 2,
                   PRIZE_LABEL),
          PRIZE_WAIT, PRIZE_POP, PRIZE_REST, PRIZE_POP_SECONDS);
}

// The menu is looked up in two steps because it is a child of the panel, not of the layer. Before
// showResult or after hideResult there is no panel, and null is passed on.
void FarmGame::showShareChecked(bool checked) {
    engine::Node* panel = getChildByTag(RESULT_PANEL);
    kShareBox.showCheckedIn(panel ? panel->getChildByTag(MENU) : nullptr, checked);
}

// Removing the panel also takes the share box and the back button inside it. The numbers are the
// layer's own children and need their own loop. Of the game's data only tileValues is emptied;
// tileKinds, found and resultValue stay.
void FarmGame::hideResult() {
    for (const int tag : {RESULT_PANEL, MENU, BACK_BUTTON, BACKGROUND, PRIZE_LABEL}) {
        removeChildByTag(tag);
    }
    for (int i = 0; i < 4; ++i) {
        removeChildByTag(RESULT_NUMBER + i);
    }
    tileValues.clear();
}

} // namespace slots_kelvo
