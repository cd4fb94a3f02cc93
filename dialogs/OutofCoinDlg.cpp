/*
 * Tells the player that the coins have run out and offers a button to the coin shop. The shop is
 * not opened from here: the button closes the dialog and posts a message for it. The close button
 * and back key stay as DialogLayer sets them up.
 */
#include "dialogs/OutofCoinDlg.h"

#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

#include <string>

namespace slots_kelvo {

namespace {

constexpr float kButtonY = 254;
// Above the picture, which is centred on the background.
constexpr int kMenuZ = 3;

} // namespace

OutofCoinDlg* OutofCoinDlg::create() {
    auto* dialog = new OutofCoinDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool OutofCoinDlg::init() {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    const engine::Size frame = background->getContentSize();
    auto* getCoins =
        engine::MenuItemImage::create("bt_get_coins_nor.png", "bt_get_coins_hl.png", [this](engine::Ref*) {
            // The dialog is closed before the shop is asked for, and nothing after this call uses
            // `this`.
            exit(true);
            engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_COINSHOP",
                                                                       std::string(COIN_SHOP_SOURCE));
        });
    // A missing button fails init before the picture is added, and create returns null.
    if (!getCoins) {
        return false;
    }
    addPicture("ic_out_of_coins.png", engine::Vec2(frame.width / 2, frame.height / 2));
    getCoins->setPosition(frame.width / 2, kButtonY);
    menu->addChild(getCoins);
    menu->setLocalZOrder(kMenuZ);
    return true;
}

} // namespace slots_kelvo
