#include "dialogs/GiftRefusedDlg.h"

#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

#include <utility>

namespace slots_kelvo {

namespace {

const char* const kFont = "arial.ttf";
constexpr float kFontSize = 44;
constexpr float kMessageAboveCentre = 80;
constexpr float kButtonY = 160;
// The message wraps within the background less this on each side.
constexpr float kMessageMargin = 80;

} // namespace

GiftRefusedDlg* GiftRefusedDlg::create(std::function<void()> onClosed) {
    auto* dialog = new GiftRefusedDlg();
    dialog->closedCallback = std::move(onClosed);
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool GiftRefusedDlg::init() {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    const engine::Size frame = background->getContentSize();
    engine::Label* message = engine::Label::createWithTTF(
        MESSAGE, kFont, kFontSize, engine::Size(frame.width - 2 * kMessageMargin, 0), engine::TextHAlignment::CENTER);
    if (message) {
        message->setPosition(frame.width / 2, frame.height / 2 + kMessageAboveCentre);
        background->addChild(message);
    }
    if (auto* ok =
            engine::MenuItemImage::create("bt_ok_nor.png", "bt_ok_hl.png", [this](engine::Ref*) { exit(true); })) {
        ok->setPosition(frame.width / 2, kButtonY);
        menu->addChild(ok);
    }
    return true;
}

void GiftRefusedDlg::onExit() {
    DialogLayer::onExit();
    if (closedCallback) {
        // Once: the callback may lead to this dialog's scene being replaced.
        std::function<void()> callback = std::move(closedCallback);
        closedCallback = nullptr;
        callback();
    }
}

} // namespace slots_kelvo
