/*
 * Shows the daily bonus ladder and takes one collection through the server. init() draws the cells
 * and fixes the day's reward, onCollect() sends its coins and spells, and the reply event either
 * credits the player and closes the dialog or ends in showRefusal(). waitingForReply links the two
 * halves: it is set just before sending and cleared by the first reply, so a press or an event
 * outside that order is ignored. Free spins are not part of the request; they are handed to the
 * lobby once the server has accepted.
 */
#include "dialogs/DailyBonus.h"

#include "core/ObjType.h"
#include "dialogs/FreeSpinGiftReceiver.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/Gift.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

#include <string>

namespace slots_kelvo {

namespace {

const char* const kLogTag = "dialog";
const char* const kReplyEvent = "collectDailyBonusCB";
const char* const kUpdateShowingCoin = "MSG_UPDATE_SHOWING_COIN";
const char* const kTitle = "ic_db_title.png";
const char* const kTick = "ic_db_yes.png";
const char* const kCollectNormal = "bt_collect_nor.png";
const char* const kCollectPressed = "bt_collect_hl.png";
const char* const kRefusalFont = "arial.ttf";
constexpr float kRefusalFontSize = 40;
constexpr int kReplyOk = 200;
constexpr float kTitleY = 795;
constexpr float kPictureScale = 2.0f;
constexpr float kCollectY = 100;
// Between the lower row of cells and the collect button.
constexpr float kRefusalY = 190;
// The bet of the machine that plays the free spins.
constexpr int kFreeSpinBetIndex = 3;

// "ic_db_dis_3.png": collected before today, today's, or still to come.
std::string cellPicture(int cell, int day) {
    // Cells count from 0 and pictures from 1: on day 3, cell 3 is "ic_db_hl_4.png" and cell 4 is
    // "ic_db_nor_5.png".
    const char* state = cell < day ? "dis_" : cell == day ? "hl_" : "nor_";
    return std::string("ic_db_") + state + std::to_string(cell + 1) + ".png";
}

} // namespace

// The sheet is loaded here, before init() asks for its pictures, and dropped in the destructor.
DailyBonus::DailyBonus() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET); }

DailyBonus::~DailyBonus() { engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(SHEET); }

DailyBonus* DailyBonus::create(int day) {
    auto* dialog = new DailyBonus();
    return engine::autoreleasedOrNull(dialog, dialog->init(day));
}

bool DailyBonus::init(int day) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    // Only collecting leaves the dialog, unless the server refuses.
    closable = false;
    closeItem->setVisible(false);
    const engine::Size frame = background->getContentSize();

    if (engine::Sprite* title = engine::Sprite::create(kTitle)) {
        title->setScale(kPictureScale);
        title->setPosition(frame.width / 2, kTitleY);
        background->addChild(title);
    }
    addCells(day);
    // Kept for the dialog's life, so the request, the coin counter and the free spins all use the
    // same ladder entry.
    reward = dailyBonusReward(day);

    auto* collect = engine::MenuItemImage::create(kCollectNormal, kCollectPressed,
                                                  [this](engine::Ref*) { onCollect(); });
    // The dialog cannot be closed at this point, so without this button the player would have no
    // way out.
    if (!collect) {
        engine::log(kLogTag, "no collect button for the daily bonus: it is not shown");
        return false;
    }
    collect->setPosition(frame.width / 2, kCollectY);
    menu->addChild(collect);

    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(kReplyEvent,
                                            [this](engine::EventCustom* event) { onCollectDailyBonusCallback(event); }),
        this);
    return true;
}

void DailyBonus::addCells(int day) {
    const float width = background->getContentSize().width;
    for (int cell = 0; cell < DAILY_BONUS_DAYS; ++cell) {
        engine::Sprite* picture = engine::Sprite::create(cellPicture(cell, day));
        if (!picture) {
            continue;
        }
        const engine::Size size = picture->getContentSize();
        picture->setScale(kPictureScale);
        picture->setPosition(dailyBonusCellCentre(cell, width, size.width));
        background->addChild(picture);
        // Only days before the offered one get a tick; on day 0 there are none.
        if (cell >= day) {
            continue;
        }
        if (engine::Sprite* tick = engine::Sprite::create(kTick)) {
            // The tick is a child of the cell's picture, so its position is in unscaled picture
            // coordinates and it is doubled along with it. The left anchor makes it start at the
            // cell's centre and extend to the right.
            tick->setAnchorPoint(engine::Vec2(0, 0.5f));
            tick->setPosition(size.width / 2, size.height / 2);
            picture->addChild(tick);
        }
    }
}

void DailyBonus::onCollect() {
    // A second press while the server is being asked must not send a second collection.
    if (waitingForReply) {
        return;
    }
    if (refusalLabel) {
        refusalLabel->setVisible(false);
    }
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    // Without a connection nothing is sent and no answer would ever come.
    if (!client->isConnected()) {
        showRefusal();
        return;
    }
    waitingForReply = true;
    showLoading(true);
    // The spells go as wild, boost x5, bomb, which is not the order of the struct's fields. All
    // are ints, so the compiler would not notice a swap.
    client->collectDailyBonus(reward.coins, reward.wildSpell, reward.boost5, reward.bomb);
}

void DailyBonus::onCollectDailyBonusCallback(engine::EventCustom* event) {
    // Drops an event this dialog did not ask for, or a repeated one, which would otherwise count
    // the coins up twice.
    if (!waitingForReply) {
        return;
    }
    waitingForReply = false;
    auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
    // An event without a response counts as a refusal, just like a code other than 200.
    if (!response || valueForKey(response->result, "code").asInt() != kReplyOk) {
        showRefusal();
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    // Must be read before the next call, which stores the reply's values in the player record.
    // With 500 coins before and 1500 after, the counter is told 1000.
    const long long before = controller->getMe() ? controller->getMe()->coins : 0;
    controller->parseUploadSpinResultCallbackData(response->result);
    Me* me = controller->getMe();
    // The counter counts what the server stored, when the reply says it.
    const long long credited =
        me && findValue(response->result, "coins") ? me->coins - before : static_cast<long long>(reward.coins);
    engine::NotificationCenter::getInstance()->postNotification(kUpdateShowingCoin, credited);
    // Has to come before exit(), because handing over finds the lobby through the dialog's parent.
    if (reward.freeSpins > 0) {
        handOverFreeSpins();
    }
    exit(true);
    if (me) {
        // Reached only on acceptance, so after a refusal the day can still be collected. -1 lies
        // outside the ladder and stands for nothing to collect.
        me->dailyBonusCount = -1;
    }
}

void DailyBonus::handOverFreeSpins() {
    engine::Node* scene = getParent();
    // The dialog and the lobby's main layer must be children of the same node, or the tag lookup
    // finds nothing and the spins are only logged.
    engine::Node* layer = scene ? scene->getChildByTag(FreeSpinGiftReceiver::LOBBY_MAIN_LAYER_TAG) : nullptr;
    auto* receiver = dynamic_cast<FreeSpinGiftReceiver*>(layer);
    if (!receiver) {
        engine::log(kLogTag, "no lobby to take the daily bonus's %d free spins", reward.freeSpins);
        return;
    }
    Gift* gift = Gift::create();
    gift->objType = OBJTYPE_FREE_SPIN;
    gift->objCount = reward.freeSpins;
    gift->localGift = true;
    gift->freeSpinBetIndex = kFreeSpinBetIndex;
    receiver->collectFreeSpin(gift);
}

void DailyBonus::showRefusal() {
    showDlg(false);
    // Closing is allowed before the label is made, so the player can leave even when the text
    // cannot be created.
    closable = true;
    closeItem->setVisible(true);
    // Made on the first refusal and reused afterwards; onCollect() hides it during a new try.
    if (!refusalLabel) {
        refusalLabel = engine::Label::createWithTTF(REFUSAL_TEXT, kRefusalFont, kRefusalFontSize);
        if (!refusalLabel) {
            return;
        }
        refusalLabel->setPosition(background->getContentSize().width / 2, kRefusalY);
        background->addChild(refusalLabel);
    }
    refusalLabel->setVisible(true);
}

} // namespace slots_kelvo
