/*
 * Builds the update prompt on the common dialog background and announces its departure. The
 * caller's choice in create decides whether the player can dismiss it; the upgrade button works
 * the same either way.
 */
#include "dialogs/UpgradeDlg.h"

#include "app/platform/JavaBridge.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

// The picture's centre left of the background's middle.
constexpr float kPictureLeftOfCentre = 160;
constexpr float kButtonY = 200;

} // namespace

UpgradeDlg* UpgradeDlg::create(bool closable) {
    auto* dialog = new UpgradeDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init(closable));
}

bool UpgradeDlg::init(bool closableByPlayer) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    // The parameter has a name of its own, so closable here is the member and not the argument.
    closable = closableByPlayer;
    setCloseItemVisible(closable);
    const engine::Size frame = background->getContentSize();

    auto* upgrade = engine::MenuItemImage::create("bt_upgrade_nor.png", "bt_upgrade_hl.png",
                                                  [](engine::Ref*) { gotoUpgrade(); });
    if (!upgrade) {
        return false;
    }
    // On a background 1000 wide the picture's centre is at x 1000 / 2 - 160 = 340.
    addPicture("ic_upgrade.png", engine::Vec2(frame.width / 2 - kPictureLeftOfCentre, frame.height / 2));
    upgrade->setPosition(frame.width / 2, kButtonY);
    engine::Menu* upgradeMenu = engine::Menu::create({upgrade});
    upgradeMenu->setPosition(engine::Vec2::ZERO);
    background->addChild(upgradeMenu);
    return true;
}

void UpgradeDlg::onExit() {
    // The base class goes first, so its own exit work is done before a listener reacts to the
    // notification.
    DialogLayer::onExit();
    engine::NotificationCenter::getInstance()->postNotification(MSG_SHOW_FB_DLG);
}

} // namespace slots_kelvo
