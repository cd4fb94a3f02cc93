// The fruit-basket game's prize, its report and the result panel.

#include "bonus/fruit/FruitBasket.h"

#include "bonus/BonusNodes.h"
#include "bonus/BonusPrize.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/fruit/FruitLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace fruit_layout;

namespace {

// Inside the result menu, after the collect button.
constexpr ShareCheckBox kShareBox;

} // namespace

// Works out the prize and keeps it in a field, because showResult prints the same number later.
// The field is set before reportPrize is called. The opened baskets' score, the current bet and
// the spin's multiplier go into it, so spinResult must be set by now.
void FruitBasket::onShowOtherBasketsFinished() {
    prize = bonusPrize(openedScore(), SlotsController::getInstance()->getCurrentBet(), spinResult->multiplier);
    reportPrize(prize);
}

// Rebuilds the screen from nothing: the baskets and all other children go first, then the dimmed
// background, the panel, the share box, the collect button and the prize are added in rising
// depth. Each picture or label is tested before it is changed, so a missing one leaves the rest of
// the panel standing.
void FruitBasket::showResult() {
    removeAllChildren();
    const VisibleArea area = VisibleArea::now();
    if (engine::Sprite* background = addPicture(this, "magic_basket_bg_no_shadow.jpg", area.centre(), 0, BACKGROUND)) {
        background->setColor(engine::Color3B(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY));
    }
    slideIn(addPicture(this, "magic_basket_result.png", area.centre(), 1, RESULT_PANEL), true);
    const engine::Vec2 box = area.fromCentre(RESULT_BOX_DX, RESULT_BOX_DY);
    slideIn(kShareBox.addOutline(this, box, 2), false);
    engine::Menu* menu = addMenu(this, 2, RESULT_MENU);
    auto* collect = engine::MenuItemImage::create("magic_basket_btn_collect_nor.png",
                                                  "magic_basket_btn_collect_hl.png",
                                                  [this](engine::Ref*) { onCollectClicked(); });
    if (menu && collect) {
        collect->setPosition(area.fromCentre(RESULT_COLLECT_DX, 0));
        menu->addChild(collect);
        slideIn(collect, true);
    }
    slideIn(kShareBox.addButton(this, menu, box), false);
    if (engine::Label* won = addLabel(this, "magic_basket_font.fnt", Utils::to_string(prize),
                                      area.fromCentre(RESULT_PRIZE_DX, RESULT_PRIZE_DY), 16, PRIZE_LABEL)) {
        won->setScale(RESULT_PRIZE_SCALE);
        slideIn(won, false);
    }
    playSound("complete_dialog.mp3");
}

// Finds the menu by its tag at the time of the call, so no pointer to the share box has to be kept
// while showResult and hideResult add and remove it.
void FruitBasket::showShareChecked(bool checked) {
    kShareBox.showCheckedIn(getChildByTag(RESULT_MENU), checked);
}

// Takes away what showResult added under these tags. The collect button needs no tag of its own,
// since it is a child of the menu and leaves with it.
void FruitBasket::hideResult() {
    for (const int tag : {BACKGROUND, RESULT_PANEL, PRIZE_LABEL, RESULT_MENU}) {
        removeChildByTag(tag);
    }
}

} // namespace slots_kelvo
