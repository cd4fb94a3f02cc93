/*
 * Shows an OK button and, if a name was given, a picture standing above it. The button is required
 * and is created before anything is added; the picture is optional.
 */
#include "dialogs/FreeCoinDlg.h"

#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

constexpr float kOkY = 180;
// The picture stands on this line, above the OK button.
constexpr float kPictureBottomY = kOkY + 180;

} // namespace

FreeCoinDlg* FreeCoinDlg::create(const char* picture) {
    auto* dialog = new FreeCoinDlg();
    // A null name becomes an empty one, because a std::string must not be built from a null
    // pointer. init then skips the picture.
    return engine::autoreleasedOrNull(dialog, dialog->init(picture ? picture : ""));
}

bool FreeCoinDlg::init(const std::string& picture) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    const engine::Size frame = background->getContentSize();
    auto* ok = engine::MenuItemImage::create("bt_ok_nor.png", "bt_ok_hl.png", [this](engine::Ref*) { exit(true); });
    if (!ok) {
        return false;
    }
    ok->setPosition(frame.width / 2, kOkY);
    menu->addChild(ok);
    if (!picture.empty()) {
        addPicture(picture, engine::Vec2(frame.width / 2, kPictureBottomY), engine::Vec2(0.5f, 0));
    }
    return true;
}

} // namespace slots_kelvo
