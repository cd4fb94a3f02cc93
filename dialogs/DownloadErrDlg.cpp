/*
 * Builds the dialog shown when a machine's package could not be stored or unpacked, with two ways
 * on. One button starts the lobby again; the other posts the retry message and closes the dialog.
 * Nothing here downloads: the retry is left to whoever listens for that message.
 */
#include "dialogs/DownloadErrDlg.h"

#include "dialogs/LobbyReturn.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

constexpr float kMessageY = 530;
constexpr float kButtonInset = 420;
constexpr float kButtonY = 224;
constexpr int kMenuZ = 3;

} // namespace

DownloadErrDlg* DownloadErrDlg::create(SlotTheme* theme, int lobbyValue, bool unzipFailed) {
    auto* dialog = new DownloadErrDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init(theme, lobbyValue, unzipFailed));
}

bool DownloadErrDlg::init(SlotTheme*, int lobbyValue, bool unzipFailed) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    setCloseItemVisible(false);
    closable = false;
    const engine::Size frame = background->getContentSize();

    // Built without a machine, whatever theme was passed in, and copied into the button's callback
    // because this local ends with init().
    const LobbyReturn toLobby(lobbyValue, nullptr);
    auto* goToLobby = engine::MenuItemImage::create("bt_new_game_unlocked_gotolobby_nor.png",
                                                    "bt_new_game_unlocked_gotolobby_hl.png",
                                                    [toLobby](engine::Ref*) { toLobby(); });
    auto* tryAgain = engine::MenuItemImage::create("bt_tryagain_nor.png", "bt_tryagain_hl.png", [this](engine::Ref*) {
        engine::NotificationCenter::getInstance()->postNotification(MSG_RETRY_DOWNLOAD);
        exit(true);
    });
    // With closing switched off these buttons are the only exits, so the dialog is not made unless
    // both exist.
    if (!goToLobby || !tryAgain) {
        return false;
    }
    addPicture(unzipFailed ? "ic_download_failed.png" : "ic_download_failed_storage.png",
               engine::Vec2(frame.width / 2, kMessageY));
    goToLobby->setPosition(kButtonInset, kButtonY);
    menu->addChild(goToLobby);
    // Mirrors the other button: on a background 1600 wide they sit at 420 and 1180.
    tryAgain->setPosition(frame.width - kButtonInset, kButtonY);
    menu->addChild(tryAgain);
    menu->setLocalZOrder(kMenuZ);
    return true;
}

} // namespace slots_kelvo
