/*
 * Builds a dialog whose single OK button ends the game. The close button is hidden and the back
 * key disabled, so that button is the only way on, and init fails without it rather than show a
 * dead end.
 */
#include "dialogs/MaintainDlg.h"

#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

constexpr float kPictureAboveCentre = 100;
// The button's centre below the picture's bottom edge.
constexpr float kButtonBelowPicture = 120;

} // namespace

MaintainDlg* MaintainDlg::create() {
    auto* dialog = new MaintainDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool MaintainDlg::init() {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    setCloseItemVisible(false);
    closable = false;
    const engine::Size frame = background->getContentSize();

    auto* ok = engine::MenuItemImage::create("bt_ok_nor.png", "bt_ok_hl.png",
                                             [](engine::Ref*) { SlotsController::getInstance()->endGame(); });
    if (!ok) {
        return false;
    }
    const float pictureBottom =
        addPicture("ic_under_maintenance.png", engine::Vec2(frame.width / 2, frame.height / 2 + kPictureAboveCentre));
    // Measured from the picture's bottom edge, which addPicture returns: with that edge at y 280,
    // the button's centre is at y 160.
    ok->setPosition(frame.width / 2, pictureBottom - kButtonBelowPicture);
    menu->addChild(ok);
    return true;
}

} // namespace slots_kelvo
