/*
 * Builds the leave-game question from two menu buttons and a picture on the dialog's background.
 * Only yes reaches SlotsController; both buttons close through the base's exit. Positions are
 * measured on the background, so the base init has to succeed before anything is laid out.
 */
#include "dialogs/ExitDlg.h"

#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

constexpr float kButtonY = 210;
// The question's bottom edge above the buttons' centres.
constexpr float kQuestionAboveButtons = 185;

} // namespace

ExitDlg* ExitDlg::create() {
    auto* dialog = new ExitDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool ExitDlg::init() {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    setCloseItemVisible(false);
    const engine::Size frame = background->getContentSize();

    // Yes starts closing the dialog first and then ends the game, so endGame runs with the dialog
    // already on its way out.
    auto* yes = engine::MenuItemImage::create("bt_exit_yes_nor.png", "bt_exit_yes_hl.png", [this](engine::Ref*) {
        exit(true);
        SlotsController::getInstance()->endGame();
    });
    auto* keepPlaying = engine::MenuItemImage::create("bt_keep_playing_nor.png", "bt_keep_playing_hl.png",
                                                      [this](engine::Ref*) { exit(true); });
    if (!yes || !keepPlaying) {
        return false;
    }
    // The free width is shared out evenly: left of yes, between, right of keep playing.
    const float gap = (frame.width - yes->getContentSize().width - keepPlaying->getContentSize().width) / 3;
    // Yes is placed by its left edge and keep playing by its right, so the gap is measured to the
    // edges. With a 1000 wide frame and 300 wide buttons the gap is about 133: yes spans 133 to
    // 433, keep playing 567 to 867.
    yes->setAnchorPoint(engine::Vec2(0, 0.5f));
    yes->setPosition(gap, kButtonY);
    keepPlaying->setAnchorPoint(engine::Vec2(1, 0.5f));
    keepPlaying->setPosition(frame.width - gap, kButtonY);
    menu->addChild(yes);
    menu->addChild(keepPlaying);

    addPicture("ic_exit_game.png", engine::Vec2(frame.width / 2, kButtonY + kQuestionAboveButtons),
               engine::Vec2(0.5f, 0));
    return true;
}

} // namespace slots_kelvo
