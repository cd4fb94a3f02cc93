#include "dialogs/SpellInfo.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

// The picture's centre above the background's.
constexpr float kPictureAboveCentre = 50;
constexpr float kOkY = 100;

} // namespace

SpellInfo* SpellInfo::create() {
    auto* dialog = new SpellInfo();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool SpellInfo::init() {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    if (closeItem) {
        closeItem->setVisible(false);
    }
    const engine::Size frame = background->getContentSize();
    auto* ok = engine::MenuItemImage::create("bt_ok_nor.png", "bt_ok_hl.png", [this](engine::Ref*) { exit(true); });
    if (!ok) {
        engine::log("dialog", "no OK button for the spells information page: it is not shown");
        return false;
    }
    ok->setPosition(frame.width / 2, kOkY);
    menu->addChild(ok);
    if (engine::Sprite* info = engine::Sprite::create("ic_spells_info.png")) {
        info->setPosition(frame.width / 2, frame.height / 2 + kPictureAboveCentre);
        background->addChild(info);
    }
    return true;
}

} // namespace slots_kelvo
