/*
 * Builds a picture with one button that leads to the store's rating page, and keeps two stored
 * flags and the analytics in step with it. The "show" record and the cleared try flag belong to
 * init, while the showed flag and the click record belong to rate.
 */
#include "dialogs/RateDlg.h"

#include "app/platform/JavaBridge.h"
#include "app/platform/UmengClient.h"
#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/UserDefault.h"

namespace slots_kelvo {

namespace {

const char* const kEvent = "rate_us";
constexpr float kPictureAboveCentre = 80;
constexpr float kButtonBottomY = 100;

} // namespace

RateDlg* RateDlg::create() {
    auto* dialog = new RateDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool RateDlg::init() {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    const engine::Size frame = background->getContentSize();
    auto* rateButton = engine::MenuItemImage::create("bt_rate_us_nor.png", "bt_rate_us_hl.png",
                                                     [this](engine::Ref*) { rate(); });
    // Checked before anything is recorded, so a dialog that cannot be built does not count as
    // shown.
    if (!rateButton) {
        return false;
    }
    UmengClient::event(kEvent, "show");
    engine::UserDefault::getInstance()->setBoolForKey(RATE_US_TRY_KEY, false);

    addPicture("ic_rate_us.png", engine::Vec2(frame.width / 2, frame.height / 2 + kPictureAboveCentre));
    rateButton->setAnchorPoint(engine::Vec2(0.5f, 0));
    rateButton->setPosition(frame.width / 2, kButtonBottomY);
    menu->addChild(rateButton);
    return true;
}

void RateDlg::rate() {
    // The dialog is asked to close before the rating page is opened; the flag and the click are
    // written after both.
    exit(true);
    rating_us();
    engine::UserDefault::getInstance()->setBoolForKey(RATE_US_SHOWED_KEY, true);
    UmengClient::event(kEvent, "click_rate");
}

} // namespace slots_kelvo
