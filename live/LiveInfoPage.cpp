// The tournament scene's information page: one picture, built again on
// each visit.
#include "live/LiveLayer.h"

#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kInfoPicture = "ic_live_info.png";
// The picture sits this far above the centre on a tablet, below it on a phone.
constexpr float kTabletAboveCentre = 60;
constexpr float kPhoneBelowCentre = 60;

} // namespace

void LiveLayer::initInfoIfNeed() {
    if (infoPage) {
        return;
    }
    infoPage = engine::Sprite::create(kInfoPicture);
    if (!infoPage) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float y = SlotsController::isIpad() ? visible.height / 2 + kTabletAboveCentre
                                              : visible.height / 2 - kPhoneBelowCentre;
    infoPage->setPosition(visible.width / 2, y);
    addChild(infoPage, PAGE_Z);
}

void LiveLayer::hideInfoPage() {
    if (infoPage) {
        infoPage->removeFromParentAndCleanup(true);
        infoPage = nullptr;
    }
}

} // namespace slots_kelvo
