/*
 * Lays out a picture with two answer buttons under it and passes the player's choice to
 * LoadingFlow together with the dialog's parent. Both buttons share one handler, which tells them
 * apart by pointer, so the items are kept as members. The vertical layout hangs from the picture's
 * bottom edge.
 */
#include "dialogs/FBReconnect.h"

#include "app/LoadingFlow.h"
#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

constexpr float kPictureAboveCentre = 70;
// The buttons' top edges below the picture's bottom edge.
constexpr float kButtonsBelowPicture = 70;
// Each button's centre from the background's middle.
constexpr float kButtonOffset = 250;

} // namespace

FBReconnect* FBReconnect::create() {
    auto* dialog = new FBReconnect();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool FBReconnect::init() {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    setCloseItemVisible(false);
    // Hiding the close button does not cover the back key; this flag does. The loading flow gets
    // its answer only from the two buttons.
    closable = false;
    const engine::Size frame = background->getContentSize();

    auto answer = [this](engine::Ref* item) { btnCallBack(item); };
    reconnectItem = engine::MenuItemImage::create("bt_facebook_reconnect_nor.png", "bt_facebook_reconnect_hl.png",
                                                  answer);
    notNowItem = engine::MenuItemImage::create("bt_notnow_nor.png", "bt_notnow_hl.png", answer);
    if (!reconnectItem || !notNowItem) {
        return false;
    }
    const float pictureBottom =
        addPicture("ic_facebook_disconnect.png", engine::Vec2(frame.width / 2, frame.height / 2 + kPictureAboveCentre));
    // Buttons are anchored at their top edge, so a picture whose bottom is at 370 puts both tops
    // at 300, whatever the buttons' heights.
    const float buttonTop = pictureBottom - kButtonsBelowPicture;
    reconnectItem->setAnchorPoint(engine::Vec2(0.5f, 1));
    reconnectItem->setPosition(frame.width / 2 - kButtonOffset, buttonTop);
    menu->addChild(reconnectItem);
    notNowItem->setAnchorPoint(engine::Vec2(0.5f, 1));
    notNowItem->setPosition(frame.width / 2 + kButtonOffset, buttonTop);
    menu->addChild(notNowItem);
    return true;
}

// Any sender other than the not-now item counts as reconnect. The parent is read before exit
// starts taking the dialog away, since LoadingFlow needs it.
void FBReconnect::btnCallBack(engine::Ref* item) {
    if (item == notNowItem) {
        LoadingFlow::skipFbConnect(getParent());
    } else {
        LoadingFlow::retryFbConnect(getParent());
    }
    exit(true);
}

} // namespace slots_kelvo
