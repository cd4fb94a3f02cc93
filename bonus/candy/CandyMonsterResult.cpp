// The candy game's result panel and its share box.

#include "bonus/candy/CandyMonster.h"

#include "bonus/BonusNodes.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/candy/CandyLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/MoveBy.h"
#include "engine/armature/Armature.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

using namespace candy_layout;

namespace {

// Untagged, like the collect button: the game keeps the button itself.
constexpr ShareCheckBox kShareBox{engine::Node::INVALID_TAG};

} // namespace

void CandyMonster::showResult() {
    beginShowResult();
}

// Takes the play nodes down before the panel comes in. The pots and candies stay as children of
// the layer; hideSugarAndCandy hid them before the prize was reported.
void CandyMonster::beginShowResult() {
    if (background) {
        background->setColor(engine::Color3B(DIM_GREY, DIM_GREY, DIM_GREY));
    }
    for (engine::Node* node : {static_cast<engine::Node*>(coinIcon), static_cast<engine::Node*>(scoreLabel),
                               static_cast<engine::Node*>(monster)}) {
        if (node) {
            node->removeFromParent();
        }
    }
    coinIcon = nullptr;
    scoreLabel = nullptr;
    monster = nullptr;
    // The enough picture is a child of the monster and went with it, so just the pointer needs
    // clearing.
    enoughSprite = nullptr;
    // Bound by reference, so that the array slot itself becomes null and not a copy.
    for (engine::Label*& label : roundLabels) {
        if (label) {
            label->removeFromParent();
            label = nullptr;
        }
    }
    playSound("complete_dialog.mp3");
    const VisibleArea area = VisibleArea::now();
    resultPanel = addPicture(this, "candy_result.png", engine::Vec2(area.centre().x, area.top() + PANEL_ABOVE), 0);
    if (!resultPanel) {
        return;
    }
    const engine::Size panel = resultPanel->getContentSize();
    // Shows the win stored in the spin result, not totalScore, which lacks the bet and the spin
    // result's multiplier.
    addLabel(resultPanel, "candy_font.fnt", Utils::to_string(spinResult->bonusWin), PRIZE_IN_PANEL, 0);
    kShareBox.addOutline(resultPanel, SHARE_IN_PANEL, 0);
    engine::Menu* menu = addMenu(resultPanel, PANEL_MENU_Z);
    shareToggle = kShareBox.addButton(this, menu, SHARE_IN_PANEL);
    // Kept in a member because btnCallback knows it by its pointer.
    collectButton = engine::MenuItemImage::create("candy_btn_collect_nor.png", "candy_btn_collect_hl.png",
                                                  [this](engine::Ref* sender) { btnCallback(sender); });
    if (collectButton) {
        collectButton->setPosition(engine::Vec2(panel.width / 2, panel.height / 2) + COLLECT_FROM_MIDDLE);
        menu->addChild(collectButton);
    }
    // The same slide as the intro's: from above the top edge to the centre.
    resultPanel->runAction(
        engine::MoveBy::create(PANEL_SECONDS, engine::Vec2(0, -(area.size.height / 2 + PANEL_ABOVE))));
}

void CandyMonster::showShareChecked(bool checked) {
    kShareBox.showChecked(shareToggle, checked);
}

void CandyMonster::hideResult() {
    // Both are inside the panel removed below and would dangle otherwise; a null collectButton
    // also takes it out of touchTargets.
    collectButton = nullptr;
    shareToggle = nullptr;
    // The loop holds the addresses of the members, so it can null them as it removes the nodes.
    for (engine::Sprite** node : {&background, &resultPanel}) {
        if (*node) {
            (*node)->removeFromParent();
            *node = nullptr;
        }
    }
    dropTextures({"candybackglow.png", "candy_btn_collect_hl.png", "candy_btn_collect_nor.png", "candy_result.png",
                  "candy_enough.png", "candy_bg.jpg"});
}

} // namespace slots_kelvo
