/*
 * Uses the spinner picture itself as the dialog's background and keeps it turning until the layer
 * is removed.
 */
#include "dialogs/LoadingLayer.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/CreateHelper.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

const char* const kSpinnerPicture = "ic_dlg_loading.png";
constexpr float kTurnSeconds = 2.0f;

} // namespace

LoadingLayer* LoadingLayer::create(bool closable) {
    auto* dialog = new LoadingLayer();
    return engine::autoreleasedOrNull(dialog, dialog->init(closable));
}

bool LoadingLayer::init(bool closableByBack) {
    if (!DialogLayer::init(kSpinnerPicture, false)) {
        return false;
    }
    closable = closableByBack;
    // No buttons at all: the close button's menu and the empty one go.
    background->removeAllChildren();
    // Both pointed to nodes removed just above, so they are cleared rather than left dangling.
    closeItem = nullptr;
    menu = nullptr;
    // A full 360 degrees per round ends where it began, so the repeats join without a jump.
    background->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, 360)));
    return true;
}

} // namespace slots_kelvo
