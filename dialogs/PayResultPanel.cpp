// The panel every purchase dialog ends on: the mascot, "paid" or "failed",
// and an OK button.
#include "dialogs/PayDialogLayer.h"

#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

const char* const kMascot = "ic_paysuccess_rova.png";
const char* const kCompleted = "ic_paysuccess.png";
const char* const kFailed = "ic_purchase_failed.png";
constexpr float kMascotX = 35;
// How far the result picture reaches back over the mascot.
constexpr float kCompletedOverlap = 50;
constexpr float kFailedOverlap = 150;
// Distance from the panel's top edge down to the top of the result picture.
constexpr float kResultBelowTop = 230;
constexpr float kOkRightOfCentre = 100;
constexpr float kOkBelowResult = 120;

} // namespace

void PayDialogLayer::buildResultPanel(engine::Node* panel, PAYCODE code, std::function<void()> close,
                                      float mascotY) {
    closable = false;
    const engine::Size size = panel->getContentSize();
    // Stays at 35 when the mascot picture is missing, and the result picture is then placed from
    // there.
    float mascotRight = kMascotX;
    if (engine::Sprite* mascot = engine::Sprite::create(kMascot)) {
        mascot->setAnchorPoint(engine::Vec2(0, 0));
        mascot->setPosition(kMascotX, mascotY);
        panel->addChild(mascot);
        mascotRight += mascot->getContentSize().width;
    }
    const bool completed = code == PAY_COMPLETED;
    float resultBottom = size.height - kResultBelowTop;
    if (engine::Sprite* result = engine::Sprite::create(completed ? kCompleted : kFailed)) {
        result->setAnchorPoint(engine::Vec2(0, 1));
        // With a mascot 300 wide, mascotRight is 335: the completed picture starts at x 285 and
        // the failed one at 185.
        result->setPosition(mascotRight - (completed ? kCompletedOverlap : kFailedOverlap), resultBottom);
        panel->addChild(result);
        // Followed down to the picture's lower edge, from which the OK button hangs. On a panel
        // 900 high the picture's top is at 670; if it is 200 high its bottom is at 470, and the
        // button's top at 350.
        resultBottom -= result->getContentSize().height;
    }
    auto* ok = engine::MenuItemImage::create("bt_ok_nor.png", "bt_ok_hl.png", [this, close](engine::Ref*) {
        // Posted before `close`, which may take the dialog out of the scene; onExit then finds the
        // credit already empty.
        postCredit();
        close();
    });
    engine::Menu* okMenu = ok ? engine::Menu::create({ok}) : nullptr;
    if (!okMenu) {
        engine::log("purchase", "no OK button for the purchase result: the back key closes it");
        closable = true;
        return;
    }
    ok->setAnchorPoint(engine::Vec2(0.5f, 1));
    ok->setPosition(size.width / 2 + kOkRightOfCentre, resultBottom - kOkBelowResult);
    okMenu->setPosition(engine::Vec2::ZERO);
    panel->addChild(okMenu);
}

void PayDialogLayer::showResultOnBackground(PAYCODE code, bool pop, std::function<void()> close, float mascotY) {
    // The picture is changed first because buildResultPanel lays everything out from the
    // background's size.
    background->setTexture(DEFAULT_BACKGROUND);
    menu->setVisible(false);
    // The dialog may have no close button.
    if (closeItem) {
        closeItem->setVisible(false);
    }
    showDlg(pop);
    buildResultPanel(background, code, std::move(close), mascotY);
}

} // namespace slots_kelvo
