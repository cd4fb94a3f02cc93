/*
 * Helpers for a wheel's arrow, buttons, respin offer and busy layer. They keep no state of their
 * own and act on the nodes passed in, where a null node means there is nothing to do. Offers are
 * read only from accepted replies, and queued work goes to the engine's scheduler.
 */
#include "bonus/wheels/WheelNodes.h"

#include "app/LoadingReplies.h"
#include "bonus/BonusNodes.h"
#include "dialogs/LoadingLayer.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "state/SlotsController.h"

#include <string>

namespace slots_kelvo {

namespace wheel_nodes {

namespace {

constexpr float kArrowInSeconds = 1.0f;
constexpr float kArrowOutSeconds = 0.4f;
constexpr int kAccepted = 200;

// Half the visible size, read anew at each call. For a 960 by 640 area the arrow moves by (-480,
// -320) to come in and (480, 320) to go out. The two cancel only when calls alternate and both
// moves run to their end.
engine::Vec2 halfScreen() {
    const engine::Size size = VisibleArea::now().size;
    return engine::Vec2(size.width / 2, size.height / 2);
}

} // namespace

void slideArrowIn(engine::Node* arrow) {
    if (arrow) {
        arrow->runAction(engine::EaseSineOut::create(engine::MoveBy::create(kArrowInSeconds, -halfScreen())));
    }
}

void slideArrowOut(engine::Node* arrow) {
    if (arrow) {
        arrow->runAction(engine::MoveBy::create(kArrowOutSeconds, halfScreen()));
    }
}

void setButtonPictures(engine::MenuItemImage* button, const char* normal, const char* selected) {
    if (!button) {
        return;
    }
    setItemPicture(button, normal);
    // The selected image may be absent or not a sprite; it is then left as it is.
    if (auto* image = dynamic_cast<engine::Sprite*>(button->getSelectedImage())) {
        image->setTexture(std::string(selected ? selected : normal));
    }
}

void showButton(engine::MenuItemImage* button, bool shown) {
    if (button) {
        button->setVisible(shown);
        button->setEnabled(shown);
    }
}

ShopItem* respinOfferIn(engine::EventCustom* reply, const char* key) {
    if (replyCode(reply) != kAccepted) {
        return nullptr;
    }
    const ValueMap& map = replyMap(reply);
    const auto found = map.find(key);
    // The type is checked as well as the key, because the value is read as a map below.
    if (found == map.end() || found->second.getType() != Value::Type::MAP) {
        engine::log("wheel", "the respin offer reply holds no \"%s\"", key);
        return nullptr;
    }
    return SlotsController::getInstance()->parseShopItem(found->second.asValueMap());
}

void closeBusyLayer(engine::Node* wheel, int tag) {
    // The cast keeps a different kind of node that carries the same tag from being closed.
    if (auto* loading = wheel ? dynamic_cast<LoadingLayer*>(wheel->getChildByTag(tag)) : nullptr) {
        loading->exit(true);
    }
}

void queueOnEngineThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(work));
}

} // namespace wheel_nodes

} // namespace slots_kelvo
