// The witch-card game's result picture, its share box and its end.

#include "bonus/oz/OzGameLayer.h"

#include "bonus/BonusNodes.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/oz/OzLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace oz_layout;

namespace {

const char* const kFont = "font_oz_game.fnt";
constexpr ShareCheckBox kShareBox;
constexpr float kHalfTurn = 180;

} // namespace

void OzGameLayer::showResult() {
    dropTextures({"oz_game_bg.jpg"});
    // The board is removed before the result picture takes over its BACKGROUND tag, through which
    // touchTargets and showShareChecked find the result's menu.
    removeChildByTag(BACKGROUND);
    const VisibleArea area = VisibleArea::now();
    engine::Sprite* picture =
        addPicture(this, passed() ? "oz_game_pass_bg.jpg" : "oz_game_over_bg.jpg", area.centre(), 0, BACKGROUND);
    if (!picture) {
        return;
    }
    const engine::Size size = picture->getContentSize();
    kShareBox.addOutline(picture, SHARE_AT, 0);
    // One picture serves both sides, hung by its upper left corner. On a result 1000 wide the
    // plain one stands at x -75 and the mirrored one at 1075, so each reaches in from outside.
    for (const bool mirrored : {false, true}) {
        const float x = mirrored ? size.width + RESULT_RATTAN_OUT : -RESULT_RATTAN_OUT;
        if (engine::Sprite* rattan = addPicture(picture, "oz_game_rattan_m.png", {x, size.height + RESULT_RATTAN_ABOVE_TOP}, 0)) {
            rattan->setAnchorPoint({0, 1});
            rattan->setRotation3D({0, mirrored ? kHalfTurn : 0, 0});
        }
    }
    engine::Menu* menu = addMenu(picture, 1, MENU);
    auto* back = engine::MenuItemImage::create("oz_game_back_nor.png", "oz_game_back_hl.png",
                                               [this](engine::Ref*) { btnCallback(BACK_BUTTON); });
    if (menu && back) {
        back->setPosition({size.width / 2, BACK_BUTTON_Y});
        // btnCallback turns this tag into onCollectClicked, and touchTargets looks for it once the
        // result is shown.
        menu->addChild(back, 0, BACK_BUTTON);
    }
    // The outline was put on the picture and the button goes into its menu, both at SHARE_AT so
    // that they coincide. showShareChecked relies on the button's side being under MENU.
    kShareBox.addButton(this, menu, SHARE_AT);
    const int bet = SlotsController::getInstance()->getCurrentBet();
    const int multiplier = spinResult->multiplier;
    // What was reported, to the coin.
    const long long prize = spinResult->bonusWin;
    if (engine::Label* won = addLabel(picture, kFont, Utils::toStringWithComma(prize),
                                      {size.width / 2, size.height / 2 + PRIZE_ABOVE_MIDDLE}, 1)) {
        won->setScale(PRIZE_SCALE_FROM);
        // The prize grows from half size to 1.5 and settles at 1, half a second for each step.
        won->runAction(engine::Sequence::create(engine::ScaleTo::create(SCORE_PULSE_SECONDS, PRIZE_SCALE_UP),
                                                engine::ScaleTo::create(SCORE_PULSE_SECONDS, 1.0f)));
    }
    // The order must match SMALL_LABELS_X: score at 492, bet at 638, multiplier at 763, prize at
    // 885. A further figure needs a further place there and a higher loop limit.
    const long long figures[] = {_climb.totalScore, bet, multiplier, prize};
    for (size_t i = 0; i < 4; ++i) {
        if (engine::Label* small = addLabel(picture, kFont, Utils::to_string(static_cast<long>(figures[i])),
                                            {SMALL_LABELS_X[i], SMALL_LABELS_Y}, 1)) {
            small->setScale(SMALL_LABEL_SCALE);
        }
    }
    playSound("complete_dialog.mp3");
}

// With no result picture up, null is passed on in place of the menu.
void OzGameLayer::showShareChecked(bool checked) {
    engine::Node* picture = getChildByTag(BACKGROUND);
    kShareBox.showCheckedIn(picture ? picture->getChildByTag(MENU) : nullptr, checked);
}

// The children go first, the dimming included, and then the sheet and textures they were drawn
// from. Both result pictures are named because the climb may have ended either way.
void OzGameLayer::hideResult() {
    removeAllChildren();
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("games.plist");
    dropTextures({"oz_game_over_bg.jpg", "oz_game_pass_bg.jpg", "oz_game_bg.jpg"});
}

} // namespace slots_kelvo
