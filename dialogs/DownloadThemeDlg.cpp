/*
 * Offers to download a machine, showing its picture, a notice and one button. The dialog knows
 * nothing of the download itself: create() stores the caller's callback, and pressing the button
 * runs it and then closes the dialog. Closing it any other way doesn't run the callback.
 */
#include "dialogs/DownloadThemeDlg.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

#include <utility>

namespace slots_kelvo {

namespace {

constexpr float kButtonY = 150;
// The notice's bottom edge above the button's centre.
constexpr float kNoticeAboveButton = 125;
// The machine's picture's centre below the background's top edge.
constexpr float kPictureBelowTop = 190;
constexpr float kPictureScale = 2.0f;

} // namespace

DownloadThemeDlg* DownloadThemeDlg::create(const char* pictureName, std::function<void()> onDownload) {
    auto* dialog = new DownloadThemeDlg();
    dialog->downloadCallback = std::move(onDownload);
    return engine::autoreleasedOrNull(dialog, dialog->init(pictureName));
}

bool DownloadThemeDlg::init(const char* pictureName) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    // Null and empty names are both turned down here, before the name is used to load a picture or
    // written to the log.
    if (!pictureName || !*pictureName) {
        engine::log("dialog", "a download offer needs the machine's picture; none given");
        return false;
    }
    engine::Sprite* machine = engine::Sprite::create(pictureName);
    auto* download = engine::MenuItemImage::create("bt_download_nor.png", "bt_download_hl.png",
                                                   [this](engine::Ref*) { onDownloadButton(); });
    if (!machine || !download) {
        engine::log("dialog", "a download offer without its picture '%s' or its button is not shown", pictureName);
        return false;
    }
    const engine::Size frame = background->getContentSize();
    download->setPosition(frame.width / 2, kButtonY);
    menu->addChild(download);
    // Anchored at its bottom edge, which lies at 150 + 125 = 275, so a taller notice grows
    // upwards, away from the button.
    addPicture("ic_download_required.png", engine::Vec2(frame.width / 2, kButtonY + kNoticeAboveButton),
               engine::Vec2(0.5f, 0));

    machine->setScale(kPictureScale);
    machine->setPosition(frame.width / 2, frame.height - kPictureBelowTop);
    background->addChild(machine);
    return true;
}

void DownloadThemeDlg::onDownloadButton() {
    // Calling an empty std::function would throw, so an offer made without a callback just closes.
    if (downloadCallback) {
        downloadCallback();
    }
    exit(true);
}

} // namespace slots_kelvo
