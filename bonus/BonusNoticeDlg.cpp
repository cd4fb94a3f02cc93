/*
 * Builds a message box with one OK button and guarantees that the continuation handed to it runs
 * at most once, whichever way the box is closed. Both the button and the cancel callback go
 * through close, which uses up the stored continuation.
 */
#include "bonus/BonusNoticeDlg.h"

#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

#include <utility>

namespace slots_kelvo {

namespace {

constexpr float kTextAboveCentre = 70;
constexpr float kTextSize = 44;
constexpr float kTextMargin = 80;
constexpr float kButtonAboveBottom = 110;

} // namespace

BonusNoticeDlg* BonusNoticeDlg::create(const std::string& message, std::function<void()> then) {
    auto* dialog = new BonusNoticeDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init(message, std::move(then)));
}

bool BonusNoticeDlg::init(const std::string& message, std::function<void()> then) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    _then = std::move(then);
    setCloseItemVisible(false);
    setCancelCallback([this] { close(); });
    const engine::Size frame = background->getContentSize();
    auto* ok = engine::MenuItemImage::create("bt_ok_nor.png", "bt_ok_hl.png", [this](engine::Ref*) {
        close();
        exit(false);
    });
    if (!ok) {
        return false;
    }
    ok->setPosition(frame.width / 2, kButtonAboveBottom);
    menu->addChild(ok);
    // A missing label is tolerated, while a missing button fails init, since the player could not
    // press OK. The text width leaves a margin on both sides: a frame 1000 wide gives 1000 - 2 *
    // 80 = 840.
    if (engine::Label* text = engine::Label::createWithTTF(
            message, "arial.ttf", kTextSize, engine::Size(frame.width - 2 * kTextMargin, 0),
            engine::TextHAlignment::CENTER)) {
        text->setPosition(frame.width / 2, frame.height / 2 + kTextAboveCentre);
        background->addChild(text);
    }
    return true;
}

void BonusNoticeDlg::close() {
    // The continuation is moved out and the member cleared before the call, so a second close,
    // even one made from inside the continuation, finds nothing to run.
    std::function<void()> then = std::move(_then);
    _then = nullptr;
    if (then) {
        then();
    }
}

} // namespace slots_kelvo
