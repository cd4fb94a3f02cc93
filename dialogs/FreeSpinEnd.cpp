/*
 * Shows two numbers on a score picture with an OK button below, and reports the end of the summary
 * when the dialog leaves the scene. init takes a reference to the result, onExit sends that result
 * with the notification, and the destructor gives the reference back. OK does no reporting itself;
 * it only closes, which leads to onExit.
 */
#include "dialogs/FreeSpinEnd.h"

#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace slots_kelvo {

namespace {

const char* const kScorePicture = "ic_free_spin_score.png";
constexpr float kScoreAboveCentre = 50;
constexpr float kButtonY = 100;
// On the score picture: the free spins above, the session win below.
constexpr float kCountY = 385;
constexpr float kWinY = 110;
const char* const kFont = "arial.ttf";
constexpr float kFontSize = 42;
// Enlarges the 42 point text to the look of 84.
constexpr float kNumberScale = 2.0f;

// Centres a number across the picture at height y, in the picture's own coordinates. If the label
// cannot be created, the number is left out and the dialog still shows.
void addNumber(engine::Node* picture, int value, float y) {
    engine::Label* number = engine::Label::createWithTTF(Utils::to_string(value), kFont, kFontSize);
    if (!number) {
        return;
    }
    number->setTextColor(engine::Color4B::YELLOW);
    number->setScale(kNumberScale);
    number->setPosition(picture->getContentSize().width / 2, y);
    picture->addChild(number);
}

} // namespace

FreeSpinEnd* FreeSpinEnd::create(SpinResult* result, int totalWin, int freeSpinCount) {
    auto* dialog = new FreeSpinEnd();
    return engine::autoreleasedOrNull(dialog, dialog->init(result, totalWin, freeSpinCount));
}

FreeSpinEnd::~FreeSpinEnd() {
    // Null when init failed before taking the reference, or when no result was given.
    if (spinResult) {
        spinResult->release();
    }
}

bool FreeSpinEnd::init(SpinResult* result, int totalWin, int freeSpinCount) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    auto* ok = engine::MenuItemImage::create("bt_ok_nor.png", "bt_ok_hl.png", [this](engine::Ref*) { exit(true); });
    if (!ok) {
        return false;
    }
    // What the session waits for must outlive a scene that goes first.
    spinResult = result;
    if (spinResult) {
        spinResult->retain();
    }
    if (closeItem) {
        closeItem->setVisible(false);
    }
    const engine::Size frame = background->getContentSize();
    // Without the score picture both numbers are dropped too, as they are its children, but the
    // dialog still opens so that its end can be reported.
    if (engine::Sprite* score = engine::Sprite::create(kScorePicture)) {
        score->setPosition(frame.width / 2, frame.height / 2 + kScoreAboveCentre);
        background->addChild(score);
        addNumber(score, freeSpinCount, kCountY);
        addNumber(score, totalWin, kWinY);
    }
    ok->setPosition(frame.width / 2, kButtonY);
    menu->addChild(ok);
    return true;
}

void FreeSpinEnd::onExit() {
    DialogLayer::onExit();
    if (ended) {
        return;
    }
    // Marked before posting, so a receiver that triggers another onExit finds the work done.
    ended = true;
    engine::NotificationCenter::getInstance()->postNotification("MSG_ONFREESPIN_DLG_END", spinResult);
}

} // namespace slots_kelvo
