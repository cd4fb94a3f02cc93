/*
 * Offers two ways on from a machine that still carries an ended tournament's room: play on without
 * it, or go to the history page. Both handlers set chosen so that only the first press counts, and
 * detach the room before they close the dialog or leave the machine. onExit then drops the
 * dialog's own pictures from the cache, whichever button was used.
 */
#include "dialogs/LiveExpiredDlg.h"

#include "app/ShellScreens.h"
#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"
#include "state/SlotTheme.h"

namespace slots_kelvo {

namespace {

const char* const kBackground = "bg_live_dlg.png";
const char* const kPicture = "ic_live_end_already.png";
const char* const kKeepPlayingNormal = "bt_live_keepplay_nor.png";
const char* const kKeepPlayingPressed = "bt_live_keepplay_hl.png";
const char* const kHistoryNormal = "bt_live_checkhistory_nor.png";
const char* const kHistoryPressed = "bt_live_checkhistory_hl.png";
const char* const kOwnTextures[] = {kPicture, kKeepPlayingNormal, kKeepPlayingPressed, kHistoryNormal,
                                    kHistoryPressed};
constexpr float kPictureAboveCentre = 60;
// The two buttons stand this far either side of the middle, at kButtonY.
constexpr float kButtonGap = 30;
constexpr float kButtonY = 100;
constexpr int kHistoryPage = 1;

} // namespace

LiveExpiredDlg* LiveExpiredDlg::create(SlotTheme* theme) {
    auto* dialog = new LiveExpiredDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init(theme));
}

LiveExpiredDlg::~LiveExpiredDlg() { engine::safeRelease(theme); }

bool LiveExpiredDlg::init(SlotTheme* played) {
    if (!DialogLayer::init(kBackground, true)) {
        return false;
    }
    // Retained because the handlers need the machine at a later press. A null one does not fail
    // init; the handlers then just skip the detaching.
    engine::retainInto(theme, played);
    closable = false;
    setCloseItemVisible(false);
    const engine::Size frame = background->getContentSize();
    addPicture(kPicture, engine::Vec2(frame.width / 2, frame.height / 2 + kPictureAboveCentre));
    if (auto* keep = engine::MenuItemImage::create(kKeepPlayingNormal, kKeepPlayingPressed,
                                                   [this](engine::Ref*) { keepPlaying(); })) {
        // Anchored at its right edge, while the history button is anchored at its left one. The
        // gap between them is therefore 60 whatever their widths: on a background 1000 wide, this
        // one ends at x 470 and the other starts at x 530.
        keep->setAnchorPoint(engine::Vec2(1, 0.5f));
        keep->setPosition(frame.width / 2 - kButtonGap, kButtonY);
        menu->addChild(keep);
    }
    if (auto* history = engine::MenuItemImage::create(kHistoryNormal, kHistoryPressed,
                                                      [this](engine::Ref*) { checkHistory(); })) {
        history->setAnchorPoint(engine::Vec2(0, 0.5f));
        history->setPosition(frame.width / 2 + kButtonGap, kButtonY);
        menu->addChild(history);
    }
    return true;
}

void LiveExpiredDlg::keepPlaying() {
    if (chosen) {
        return;
    }
    chosen = true;
    if (theme) {
        theme->setLiveRoom(nullptr);
    }
    exit(true);
}

void LiveExpiredDlg::checkHistory() {
    if (chosen) {
        return;
    }
    chosen = true;
    if (theme) {
        // Done before the machine is left, so that leaving finds no tournament room on it.
        theme->setLiveRoom(nullptr);
    }
    leaveMachineForTournaments(kHistoryPage);
}

void LiveExpiredDlg::onExit() {
    DialogLayer::onExit();
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // The background is left cached, since the result and room-full dialogs share it.
    for (const char* texture : kOwnTextures) {
        textures->removeTextureForKey(texture);
    }
}

} // namespace slots_kelvo
