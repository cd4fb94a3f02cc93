/*
 * Picks the dialog for a refused tournament room: code 514 gets the picture dialog, and other
 * codes get a text notice. Both are a NoticeDlg, so the opener handles one type and the closed
 * callback works alike in both.
 */
#include "dialogs/LiveFullDlg.h"

#include "engine/base/CreateHelper.h"
#include "engine/nodes/Sprite.h"

#include <utility>

namespace slots_kelvo {

namespace {

const char* const kBackground = "bg_live_dlg.png";
const char* const kPicture = "ic_live_player_full.png";
constexpr float kPictureAboveCentre = 50;
constexpr float kOkY = 130;
constexpr int kRoomFullCode = 514;
const char* const kRefusedMessage = "This tournament room cannot be joined now.\nPlease try again later.";

} // namespace

LiveFullDlg* LiveFullDlg::create(std::function<void()> onClosed) {
    auto* dialog = new LiveFullDlg();
    const bool made = dialog->initNotice(kBackground, "bt_ok_nor.png", "bt_ok_hl.png", kOkY, std::move(onClosed));
    // The background is read only once initNotice has succeeded; after a failure create skips the
    // picture and returns null.
    if (made) {
        const engine::Size frame = dialog->background->getContentSize();
        dialog->addPicture(kPicture, engine::Vec2(frame.width / 2, frame.height / 2 + kPictureAboveCentre));
    }
    return engine::autoreleasedOrNull(dialog, made);
}

NoticeDlg* createRoomRefusedDlg(int code, std::function<void()> onClosed) {
    if (code == kRoomFullCode) {
        return LiveFullDlg::create(std::move(onClosed));
    }
    return NoticeDlg::create(kRefusedMessage, std::move(onClosed));
}

} // namespace slots_kelvo
