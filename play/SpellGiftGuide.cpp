// The spell-gift guide: a short show after the first-visit gift, over the
// screen dimmed but for the spell panel, that counts the gifted spells onto
// the badges. It blocks no touch and the amounts change only what the
// badges show; the next session end brings them back to the owned counts.

#include "play/SlotsButtonLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/runtime/Director.h"
#include "engine/ui/Layout.h"
#include "play/ModalOverlay.h"

namespace slots_kelvo {

namespace {

constexpr int kGuideZ = 15;
constexpr int kGiftGuideTag = 0x474946;
// The hole over the panel's buttons: 180 x 480, its bottom 616 below the panel's top.
constexpr float kHoleWidth = 180;
constexpr float kHoleHeight = 480;
constexpr float kHoleBottomBelowPanelTop = 616;
constexpr int kGiftBombs = 10;
constexpr int kGiftWildSpells = 10;
constexpr int kGiftBoosts = 5;
// 0.3 s to the bombs, 0.6 s to each next spell, 1.5 s before the show ends: 3.0 s in all.
constexpr float kFirstGiftAfter = 0.3f;
constexpr float kNextGiftAfter = 0.6f;
constexpr float kShowEndsAfter = 1.5f;

engine::CallFunc* announce(const char* name, int increase) {
    return engine::CallFunc::create(
        [name, increase] { engine::NotificationCenter::getInstance()->postNotification(name, increase); });
}

} // namespace

void SlotsButtonLayer::showSpellGiftGuide(const engine::NotificationPayload&) {
    dismissGuideIfNeed();
    engine::Node* layer = lineLayer();
    const engine::Node* panel = getChildByTag(TAG_SPELL_PANEL);
    if (layer && panel) {
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        engine::DrawNode* hole = engine::DrawNode::create();
        ModalOverlay::addHole(hole, engine::Rect(screen.width - kHoleWidth,
                                                 panel->getPositionY() - kHoleBottomBelowPanelTop, kHoleWidth,
                                                 kHoleHeight));
        guideOverlay = ModalOverlay::fullScreenLayout(screen, false);
        layer->addChild(guideOverlay, kGuideZ, kGiftGuideTag);
        guideClip = ModalOverlay::coverWithHoles(screen, hole);
        guideOverlay->addChild(guideClip);
        guideClip->addChild(ModalOverlay::fullScreenLayout(screen, true));
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFirstGiftAfter), announce("MSG_UPDATE_BOMB_COUNT", kGiftBombs),
         engine::DelayTime::create(kNextGiftAfter), announce("MSG_UPDATE_WILD_COUNT", kGiftWildSpells),
         engine::DelayTime::create(kNextGiftAfter), announce("MSG_UPDATE_BOOST5_COUNT", kGiftBoosts),
         engine::DelayTime::create(kShowEndsAfter), engine::CallFunc::create([this] {
             // Only its own dimming: a guide shown since then stays.
             if (guideOverlay && guideOverlay->getTag() == kGiftGuideTag) {
                 dismissGuideIfNeed();
             }
         })}));
}

} // namespace slots_kelvo
