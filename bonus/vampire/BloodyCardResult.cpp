// The vampire-card game's result screen and its share box.

#include "bonus/vampire/BloodyCard.h"

#include "bonus/BonusNodes.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/vampire/VampireLayout.h"
#include "core/Utils.h"
#include "engine/actions/FadeIn.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace vampire_layout;

namespace {

// The game draws its own box.
constexpr ShareCheckBox kShareBox{ShareCheckBox::ITEM_TAG, "blood_card_checkbox.png", "blood_card_checkbox_share.png"};

// Makes the node transparent first, as fading in an opaque node would show nothing. A null node is
// skipped.
void fadeIn(engine::Node* node) {
    if (node) {
        node->setOpacity(0);
        node->runAction(engine::FadeIn::create(RESULT_FADE_SECONDS));
    }
}

} // namespace

// Replaces the whole game screen. The old nodes must go first, because COIN and SCORE_LABEL are
// used again here and a lookup by tag could otherwise find the game's own nodes. The prize must
// already be in win, which onGameFinished sees to.
void BloodyCard::showResult() {
    removeAllChildren();
    const VisibleArea area = VisibleArea::now();
    const int d = layoutIndex();
    addPicture(this, "blood_card_bg.jpg", area.centre(), 0, BACKGROUND);
    if (engine::Sprite* panel = addPicture(this, "blood_card_result.jpg", area.centre(), 2, RESULT_PANEL)) {
        panel->setScale(RESULT_SCALE[d]);
        fadeIn(panel);
    }
    if (engine::Sprite* coin = addPicture(this, "bloody_card_coin.png", area.centre() + RESULT_COIN_AT[d], 3, COIN)) {
        coin->setScale(RESULT_COIN_SCALE[d]);
        fadeIn(coin);
    }
    // Prints the prize after bet and multiplier, not the sum of pair values that the same tag
    // showed during play.
    if (engine::Label* won = addLabel(this, "bloody_card_fnt_yellow.fnt", Utils::to_string(win),
                                      area.centre() + RESULT_WIN_AT[d], 3, SCORE_LABEL)) {
        won->setScale(RESULT_SCALE[d]);
        fadeIn(won);
    }
    // The outline and the button share this one point and the same scale, so that they cover each
    // other.
    const engine::Vec2 box = area.centre() + RESULT_BOX_AT[d];
    if (engine::Sprite* outline = kShareBox.addOutline(this, box, 4)) {
        outline->setScale(RESULT_BOX_SCALE[d]);
        fadeIn(outline);
    }
    engine::Menu* menu = addMenu(this, 4, RESULT_MENU);
    auto* collect = engine::MenuItemImage::create("blood_card_collect_nor.png", "blood_card_collect_hl.png",
                                                  [this](engine::Ref*) { onCollectClicked(); });
    // The button needs both the item and a menu to hold it; if either is missing the screen
    // appears without it.
    if (menu && collect) {
        collect->setPosition(area.centre() + RESULT_COLLECT_AT[d]);
        collect->setScale(RESULT_SCALE[d]);
        menu->addChild(collect);
        fadeIn(collect);
    }
    if (engine::MenuItemImage* share = kShareBox.addButton(this, menu, box)) {
        share->setScale(RESULT_BOX_SCALE[d]);
    }
    playSound("complete_dialog.mp3");
}

// The menu is looked up by its tag on each call instead of being kept in a member, so no pointer
// outlives the removal of the children.
void BloodyCard::showShareChecked(bool checked) {
    kShareBox.showCheckedIn(getChildByTag(RESULT_MENU), checked);
}

// Takes the background away too and leaves the layer empty.
void BloodyCard::hideResult() {
    removeAllChildren();
}

} // namespace slots_kelvo
