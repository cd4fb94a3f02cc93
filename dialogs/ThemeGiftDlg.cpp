/*
 * Builds the spell gift announcement as a panel that pops in over the dimming, and hands control
 * on when its button is pressed. The constructor loads the armature export, init builds the panel
 * from it and the destructor unloads it, so the export is there whenever init asks for the
 * animation. The button's action closes the dialog first and then posts the guide notification.
 */
#include "dialogs/ThemeGiftDlg.h"

#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"

namespace slots_kelvo {

namespace {

const char* const kArmature = "spellgift";
const char* const kMovement = "spellgift";
// Gives the panel its size and anchor only; it is not shown.
const char* const kBoardPicture = "spellgiftboard_OZ.png";
constexpr float kPanelBelowCentre = 100;
constexpr float kButtonLeftOfCentre = 30;
constexpr float kButtonY = 280;
constexpr float kPopSeconds = 0.3f;
constexpr float kPopScale = 1.2f;
constexpr float kSettleSeconds = 0.1f;

} // namespace

ThemeGiftDlg* ThemeGiftDlg::create() {
    auto* dialog = new ThemeGiftDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

// Has to happen before init, where Armature::create looks the animation up by name.
ThemeGiftDlg::ThemeGiftDlg() { engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(ARMATURE_FILE); }

// Undoes the constructor's load, also for a dialog whose init returned false.
ThemeGiftDlg::~ThemeGiftDlg() { engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(ARMATURE_FILE); }

bool ThemeGiftDlg::init() {
    if (!DialogLayer::init("", false)) {
        return false;
    }
    background->setVisible(false);
    setCloseItemVisible(false);
    closable = false;

    auto* getIt = engine::MenuItemImage::create("bt_getit_nor.png", "bt_getit_hl.png", [this](engine::Ref*) {
        exit(true);
        engine::NotificationCenter::getInstance()->postNotification(MSG_SHOW_SPELLGIFT_GUIDE);
    });
    // Checked before the panel is built: without its button the dialog could not be left.
    if (!getIt) {
        return false;
    }
    panel = engine::Node::create();
    if (engine::Sprite* board = engine::Sprite::create(kBoardPicture)) {
        panel->setContentSize(board->getContentSize());
        panel->setAnchorPoint(board->getAnchorPoint());
    } else {
        panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // On a visible size of 1280 by 720 the panel's anchor lands at (640, 260).
    panel->setPosition(visible.width / 2, visible.height / 2 - kPanelBelowCentre);
    addChild(panel);

    if (engine::Armature* gift = engine::Armature::create(kArmature)) {
        gift->setPosition(engine::Vec2::ZERO);
        panel->addChild(gift);
        gift->getAnimation()->play(kMovement);
    } else {
        engine::log("dialogs", "no \"%s\" armature: the spell gift shows its button alone", kArmature);
    }
    // Counted from the panel's lower left corner: a board 600 wide puts the button at x 600 / 2 -
    // 30 = 270.
    getIt->setPosition(panel->getContentSize().width / 2 - kButtonLeftOfCentre, kButtonY);
    engine::Menu* buttons = engine::Menu::create({getIt});
    buttons->setPosition(engine::Vec2::ZERO);
    panel->addChild(buttons);

    // Starts at nothing, overshoots to 1.2 in 0.3 seconds and settles at 1 in another 0.1.
    panel->setScale(0);
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopSeconds, kPopScale),
                                              engine::ScaleTo::create(kSettleSeconds, 1.0f)));
    return true;
}

} // namespace slots_kelvo
