/*
 * Shows the spells picture on top of a standard information page, which initPage has to build
 * first because the picture is placed by the background's size.
 */
#include "dialogs/SpellInfo.h"

#include "engine/base/CreateHelper.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

// The picture's centre above the background's.
constexpr float kPictureAboveCentre = 50;

} // namespace

SpellInfo* SpellInfo::create() {
    auto* dialog = new SpellInfo();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool SpellInfo::init() {
    if (!initPage("")) {
        return false;
    }
    const engine::Size frame = background->getContentSize();
    // A missing picture does not fail init: the page opens without it.
    if (engine::Sprite* info = engine::Sprite::create("ic_spells_info.png")) {
        info->setPosition(frame.width / 2, frame.height / 2 + kPictureAboveCentre);
        background->addChild(info);
    }
    return true;
}

} // namespace slots_kelvo
