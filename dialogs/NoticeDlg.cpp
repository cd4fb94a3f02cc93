/*
 * Provides the one-button notice that other dialogs build on: initNotice sets up the frame, OK
 * button and closed callback, and initText adds a wrapped text to it. OK only calls exit; the
 * callback is run from onExit, so it does not depend on which way the dialog was closed.
 */
#include "dialogs/NoticeDlg.h"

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
// A text wraps within the background less this on each side.
constexpr float kMessageMargin = 80;
// The plain notice: its text and OK on the default background.
constexpr float kMessageAboveCentre = 80;
constexpr float kOkY = 160;

} // namespace

NoticeDlg* NoticeDlg::create(const std::string& message, std::function<void()> onClosed) {
    auto* dialog = new NoticeDlg();
    return engine::autoreleasedOrNull(dialog, dialog->initText(message, std::move(onClosed)));
}

bool NoticeDlg::initText(const std::string& message, std::function<void()> onClosed) {
    if (!initNotice("", "bt_ok_nor.png", "bt_ok_hl.png", kOkY, std::move(onClosed))) {
        return false;
    }
    addMessage(message, kMessageAboveCentre);
    return true;
}

bool NoticeDlg::initNotice(const std::string& backgroundPicture, const char* okNormal, const char* okPressed,
                           float okY, std::function<void()> onClosed) {
    if (!DialogLayer::init(backgroundPicture, true)) {
        return false;
    }
    // Stored only after the base init has succeeded, so a dialog that was never made does not call
    // back.
    closedCallback = std::move(onClosed);
    if (auto* ok = engine::MenuItemImage::create(okNormal, okPressed, [this](engine::Ref*) { exit(true); })) {
        ok->setPosition(background->getContentSize().width / 2, okY);
        menu->addChild(ok);
    }
    return true;
}

void NoticeDlg::addMessage(const std::string& text, float aboveCentre) {
    const engine::Size frame = background->getContentSize();
    // On a background 1000 wide the text wraps at 840; the height of 0 leaves the label free to
    // grow with its lines.
    engine::Label* message = engine::Label::createWithTTF(
        text, kFont, kFontSize, engine::Size(frame.width - 2 * kMessageMargin, 0), engine::TextHAlignment::CENTER);
    if (message) {
        message->setPosition(frame.width / 2, frame.height / 2 + aboveCentre);
        background->addChild(message);
    }
}

void NoticeDlg::onExit() {
    DialogLayer::onExit();
    if (closedCallback) {
        // Once: the callback may lead to this dialog's scene being replaced.
        std::function<void()> callback = std::move(closedCallback);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly; a
        // second onExit then finds nothing to call. The callback runs from the local, which does
        // not depend on the dialog's members.
        closedCallback = nullptr;
        callback();
    }
}

} // namespace slots_kelvo
