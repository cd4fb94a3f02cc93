// The fairy-card game's result panel and its share box.

#include "bonus/forest/FairyGame.h"

#include "bonus/BonusNodes.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/forest/FairyLayout.h"
#include "core/Utils.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

using namespace fairy_layout;

namespace {

// Untagged, like the collect button: the game keeps the button itself.
constexpr ShareCheckBox kShareBox{engine::Node::INVALID_TAG};

void removeNode(engine::Node* node) {
    if (node) {
        node->removeFromParent();
    }
}

} // namespace

// The order matters here: the card field and counters go first, then the background is dimmed, and
// the panel drops in last. The background is kept and only tinted, as hideResult removes it when
// the panel closes.
void FairyGame::showResult() {
    // One index walks cardBacks and its three companion arrays, so they must all be at least as
    // long as cardBacks.
    for (size_t card = 0; card < cardBacks.size(); ++card) {
        removeNode(cardBacks[card]);
        removeNode(cardFaces[card]);
        removeNode(cardHints[card]);
        // Removal from the parent may free a node, so the stored pointers are cleared at once; a
        // repeated call then meets nulls, which removeNode skips.
        cardBacks[card] = cardFaces[card] = nullptr;
        cardHints[card] = nullptr;
        valueLabels[card] = nullptr;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(coinIcon), static_cast<engine::Node*>(scoreLabel),
                               static_cast<engine::Node*>(titleSprite), static_cast<engine::Node*>(caseSprite)}) {
        removeNode(node);
    }
    coinIcon = nullptr;
    scoreLabel = nullptr;
    titleSprite = caseSprite = nullptr;
    if (background) {
        background->setColor(engine::Color3B(DIM_GREY, DIM_GREY, DIM_GREY));
    }
    playSound("complete_dialog.mp3");
    const VisibleArea area = VisibleArea::now();
    // The panel starts 200 above the top edge. With a visible area 1080 high and its bottom at 0,
    // that is y = 1280; the move at the end is 540 + 200 = 740 down, which lands it on the centre,
    // 540.
    resultPanel = addPicture(this, "fairygame_result.png", engine::Vec2(area.centre().x, area.top() + PANEL_ABOVE),
                             RESULT_Z);
    // The collect button, share box and win label all hang on the panel, so without its picture
    // none of them is made.
    if (!resultPanel) {
        return;
    }
    // Children are placed within the panel's own size, so they travel with it as it drops.
    const engine::Size panel = resultPanel->getContentSize();
    kShareBox.addOutline(resultPanel, SHARE_IN_PANEL, 0);
    engine::Menu* menu = addMenu(resultPanel, 1);
    if (auto* collect = engine::MenuItemImage::create("fairygame_collect_nor.png", "fairygame_collect_hl.png",
                                                      [this](engine::Ref* sender) { btnCallback(sender); })) {
        collect->setPosition(panel.width / 2, panel.height / 2 - COLLECT_BELOW_MIDDLE);
        collect->setScale(BUTTON_SCALE);
        menu->addChild(collect);
        collectButton = collect;
    }
    shareToggle = kShareBox.addButton(this, menu, SHARE_IN_PANEL);
    winLabel = addLabel(resultPanel, "fairygamefnt.fnt", Utils::to_string(winCoins),
                        engine::Vec2(panel.width / 2, panel.height / 2 + WIN_ABOVE_MIDDLE), 0);
    // The wait of 0.4 s outlasts the panel's 0.25 s drop, so the number swells only once the panel
    // is at rest. It reaches 1.6 at 0.8 s and settles at 1.2 after 1.2 s.
    if (winLabel) {
        winLabel->runAction(engine::Sequence::create(engine::DelayTime::create(WIN_WAIT_SECONDS),
                                                     engine::ScaleTo::create(WIN_GROW_SECONDS, WIN_BIG),
                                                     engine::ScaleTo::create(WIN_GROW_SECONDS, WIN_REST)));
    }
    resultPanel->runAction(
        engine::MoveBy::create(PANEL_SECONDS, engine::Vec2(0, -(area.size.height / 2 + PANEL_ABOVE))));
}

void FairyGame::showShareChecked(bool checked) {
    kShareBox.showChecked(shareToggle, checked);
}

// The collect button hangs in the panel's menu, so its pointer must not outlive the panel. A
// second call finds no panel and no background and changes nothing.
void FairyGame::hideResult() {
    collectButton = nullptr;
    shareToggle = nullptr;
    if (resultPanel) {
        resultPanel->removeAllChildren();
        removeNode(resultPanel);
        resultPanel = nullptr;
    }
    removeNode(background);
    background = nullptr;
}

} // namespace slots_kelvo
