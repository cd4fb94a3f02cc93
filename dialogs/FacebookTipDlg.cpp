/*
 * One dialog with two layouts, chosen by a flag that init stores before building anything. The
 * flag decides whether there is a guest button, where the connect button stands, and whether
 * leaving the scene posts a message. Connect posts the login and closes; guest only closes. The
 * start sequence is continued from onExit and not from the buttons, so each way of leaving is
 * covered by the same code.
 */
#include "dialogs/FacebookTipDlg.h"

#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

constexpr float kLaunchPictureBottomY = 345;
constexpr float kRequestedConnectY = 125;
constexpr float kLaunchConnectY = 250;
constexpr float kGuestY = 105;

} // namespace

FacebookTipDlg* FacebookTipDlg::create(bool requested) {
    auto* dialog = new FacebookTipDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init(requested));
}

bool FacebookTipDlg::init(bool requestedByFeature) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    requested = requestedByFeature;
    const engine::Size frame = background->getContentSize();

    auto* connect = engine::MenuItemImage::create("bt_fb_connect_nor.png", "bt_fb_connect_hl.png", [this](engine::Ref*) {
        // The login is posted before the dialog closes, so in the start sequence it goes out ahead
        // of the message that onExit posts.
        engine::NotificationCenter::getInstance()->postNotification(MSG_LOGIN);
        exit(true);
    });
    engine::MenuItemImage* guest = nullptr;
    if (!requested) {
        guest = engine::MenuItemImage::create("bt_play_as_guest_nor.png", "bt_play_as_guest_hl.png",
                                              [this](engine::Ref*) { exit(true); });
    }
    // A null guest button is a failure only in the start-sequence layout; for a requested tip it
    // is simply not created.
    if (!connect || (!requested && !guest)) {
        return false;
    }
    if (requested) {
        addPicture("ic_fb_connect_benefits.png", engine::Vec2(frame.width, 0), engine::Vec2(1, 0));
        connect->setPosition(frame.width / 2, kRequestedConnectY);
    } else {
        addPicture("ic_fb_connect_launch.png", engine::Vec2(frame.width / 2, kLaunchPictureBottomY),
                   engine::Vec2(0.5f, 0));
        connect->setPosition(frame.width / 2, kLaunchConnectY);
        guest->setPosition(frame.width / 2, kGuestY);
        menu->addChild(guest);
    }
    menu->addChild(connect);
    return true;
}

void FacebookTipDlg::onExit() {
    DialogLayer::onExit();
    // A scene pushed over the lobby takes the tip off the stage too; the
    // start sequence goes on only once.
    if (!requested && !sequenceContinued) {
        // Set before posting, so a receiver that makes the dialog leave again cannot cause a
        // second message.
        sequenceContinued = true;
        engine::NotificationCenter::getInstance()->postNotification(MSG_LOAD_ADS);
    }
}

} // namespace slots_kelvo
