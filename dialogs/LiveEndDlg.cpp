/*
 * Shows a stored tournament result and then takes the player off the machine. init chooses the
 * layout from the room's prize and points, then listens for the claim reply. Pressing claim sends
 * the request and sets claiming; onClaimReply clears it, then either shows the refusal with the
 * claim still possible, or credits the coins and leaves after a delay. The claiming and leaving
 * flags keep presses and replies from overlapping, and OK and a paid claim both end in exit.
 */
#include "dialogs/LiveEndDlg.h"

#include "app/LoadingReplies.h"
#include "app/ShellScreens.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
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
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"
#include "server/SlotsKelvoClient.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

const char* const kBackground = "bg_live_dlg.png";
const char* const kWinPicture = "ic_live_win.png";
const char* const kCupPicture = "ic_live_wincup.png";
const char* const kLosePicture = "ic_live_lose.png";
const char* const kNoRankPicture = "ic_live_end_no_rank.png";
const char* const kClaimNormal = "bt_live_claim_nor.png";
const char* const kClaimPressed = "bt_live_claim_hl.png";
const char* const kOkNormal = "bt_live_ok_nor.png";
const char* const kOkPressed = "bt_live_ok_hl.png";
// The dialog's own pictures, given back to the texture cache when it leaves.
const char* const kOwnTextures[] = {kWinPicture, kCupPicture,  kClaimNormal,  kClaimPressed,
                                    kOkNormal,   kOkPressed,   kLosePicture, kNoRankPicture};
const char* const kRankFont = "ft_live_white.fnt";
const char* const kPrizeFont = "ft_livepage_prizepool.fnt";
const char* const kMessageFont = "arial.ttf";
constexpr float kRankScale = 2.0f;
// The win: the picture below the centre, the cup on its top, the rank on
// it and the prize under it, the claim button near the bottom.
constexpr float kWinBelowCentre = 40;
constexpr float kCupBelowTop = 60;
constexpr float kWinRankY = 85;
constexpr float kClaimY = 90;
// The loss and the no-rank picture above the centre, the OK under them.
constexpr float kLoseAboveCentre = 60;
constexpr float kLoseRankY = 100;
constexpr float kOkY = 130;
// A refused claim: the message above the buttons, claim and OK side by side.
constexpr float kRefusedMessageY = 190;
constexpr float kRefusedFontSize = 32;
constexpr float kRefusedMessageMargin = 80;
constexpr float kRefusedButtonOffset = 170;
constexpr int kReplyOk = 200;
constexpr int kRoomListPage = 0;

// The settlement is stored in the room (live state 0).
constexpr int kLiveStateResult = 0;

} // namespace

LiveEndDlg* LiveEndDlg::create(SlotTheme* theme) {
    auto* dialog = new LiveEndDlg();
    return engine::autoreleasedOrNull(dialog, dialog->init(theme));
}

LiveEndDlg::~LiveEndDlg() {
    // The claim listener captures a bare `this` and was registered with this node as its target,
    // so it has to be removed before the object is gone.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this, false);
    engine::safeRelease(room);
    engine::safeRelease(theme);
}

bool LiveEndDlg::init(SlotTheme* played) {
    LiveRoomInfo* settled = played ? played->getLiveRoom() : nullptr;
    // Tested before the background is loaded: a null machine, a machine without a room, or a room
    // in another live state gives no dialog at all.
    if (!settled || settled->liveState != kLiveStateResult) {
        engine::log("dialog", "no tournament result is stored: no result dialog");
        return false;
    }
    if (!DialogLayer::init(kBackground, true)) {
        return false;
    }
    // Machine and room are retained separately because exit detaches the room from the machine,
    // while this dialog keeps using its own pointer. When init fails earlier both are still null.
    engine::retainInto(theme, played);
    engine::retainInto(room, settled);
    closable = false;
    setCloseItemVisible(false);
    menu->setVisible(true);
    // The prize alone decides a win, whatever the rank. With myPrize 500 the win is built; with
    // myPrize 0 and myPoints 120 the loss picture shows the rank; with both 0 the no-rank picture
    // appears.
    if (room->myPrize > 0) {
        buildWin();
    } else {
        buildLossOrNoRank();
    }
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("claimTournamentPrizeCB",
                                            [this](engine::EventCustom* event) { onClaimReply(event); }),
        this);
    return true;
}

engine::Sprite* LiveEndDlg::addHolder(const char* picture, const engine::Vec2& position) {
    engine::Sprite* holder = engine::Sprite::create(picture);
    if (!holder) {
        holder = engine::Sprite::create();
    }
    holder->setPosition(position);
    background->addChild(holder);
    return holder;
}

engine::MenuItemImage* LiveEndDlg::addButton(const char* normal, const char* pressed, const engine::Vec2& position,
                                             void (LiveEndDlg::*press)()) {
    // The member pointer is bound to this dialog, so one helper serves both claim and OK. The
    // result is null when the item could not be made, and callers must test it before moving the
    // button.
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(normal, pressed, [this, press](engine::Ref*) { (this->*press)(); });
    if (item) {
        item->setPosition(position);
        menu->addChild(item);
    }
    return item;
}

void LiveEndDlg::buildWin() {
    const engine::Size frame = background->getContentSize();
    engine::Sprite* win = addHolder(kWinPicture, engine::Vec2(frame.width / 2, frame.height / 2 - kWinBelowCentre));
    const engine::Size picture = win->getContentSize();
    if (engine::Sprite* cup = engine::Sprite::create(kCupPicture)) {
        // Anchored at its bottom middle, so the cup's foot sits 60 below the picture's top and the
        // rest rises above it: on a picture 300 high the foot is at y 240.
        cup->setAnchorPoint(engine::Vec2(0.5f, 0));
        cup->setPosition(picture.width / 2, picture.height - kCupBelowTop);
        win->addChild(cup);
    }
    if (engine::Label* rank = engine::Label::createWithBMFont(kRankFont, "#" + Utils::toStringWithComma(room->myRank))) {
        rank->setScale(kRankScale);
        rank->setPosition(picture.width / 2, kWinRankY);
        win->addChild(rank);
    }
    if (engine::Label* prize = engine::Label::createWithBMFont(kPrizeFont, Utils::toStringWithComma(room->myPrize))) {
        // Anchored at its top middle and placed at y 0, so the prize hangs just below the
        // picture's bottom edge.
        prize->setAnchorPoint(engine::Vec2(0.5f, 1));
        prize->setPosition(picture.width / 2, 0);
        win->addChild(prize);
    }
    claimItem = addButton(kClaimNormal, kClaimPressed, engine::Vec2(frame.width / 2, kClaimY), &LiveEndDlg::onClaim);
}

void LiveEndDlg::buildLossOrNoRank() {
    const engine::Size frame = background->getContentSize();
    const engine::Vec2 at(frame.width / 2, frame.height / 2 + kLoseAboveCentre);
    if (room->myPoints > 0) {
        engine::Sprite* lose = addHolder(kLosePicture, at);
        if (engine::Label* rank =
                engine::Label::createWithBMFont(kRankFont, "#" + Utils::toStringWithComma(room->myRank))) {
            rank->setScale(kRankScale);
            rank->setPosition(lose->getContentSize().width / 2, kLoseRankY);
            lose->addChild(rank);
        }
    } else {
        addHolder(kNoRankPicture, at);
    }
    okItem = addButton(kOkNormal, kOkPressed, engine::Vec2(frame.width / 2, kOkY), &LiveEndDlg::onOk);
}

// Lets one claim run at a time. The flag goes up before the request is sent, because onClaimReply
// drops a reply that arrives while claiming is false.
void LiveEndDlg::onClaim() {
    if (claiming || leaving) {
        return;
    }
    claiming = true;
    showLoading(true);
    SlotsKelvoClient::getInstance()->claimTournamentPrize(room->historyId);
}

// After a refusal the claim button and OK are on screen together, so OK can be pressed while a
// repeated claim waits. That press is ignored, and the reply still finds the dialog here.
void LiveEndDlg::onOk() {
    if (!claiming && !leaving) {
        exit(theme);
    }
}

// Takes a reply only while this dialog's own claim is waiting. Clearing claiming before the code
// is looked at makes a duplicate reply fall out at the top, and lets the player press claim again
// after a refusal.
void LiveEndDlg::onClaimReply(engine::EventCustom* event) {
    if (!claiming || leaving) {
        return;
    }
    claiming = false;
    if (replyCode(event) != kReplyOk) {
        showRefusal();
        return;
    }
    // Set before the delay starts, so that presses and further replies are ignored until exit
    // runs. The dialog is only hidden, not removed, since it still has to run the delayed action.
    leaving = true;
    setVisible(false);
    SlotsController* controller = SlotsController::getInstance();
    // Has to be read before the reply is parsed, since the credit is the difference between the
    // two totals. Going from 1000 to 6000 announces 5000; a total that stays or falls gives 0, and
    // then no purchase message is posted.
    const long long before = controller->getCoin();
    controller->parseUploadSpinResultCallbackData(replyMap(event));
    // What the server stored is what the player is shown.
    const long long credited = std::max(0LL, controller->getCoin() - before);
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("MSG_DO_COINS_ANIMATION");
    if (credited > 0) {
        centre->postNotification("MSG_COIN_PURCHASED_OK", credited);
    }
    // The wait is an action of this dialog, and its callback uses `this` and the retained machine.
    runAction(engine::Sequence::create(engine::DelayTime::create(COIN_FLIGHT_SECONDS),
                                       engine::CallFunc::create([this] { exit(theme); })));
}

// Can run again when a repeated claim is refused too, so the message and OK are created only if
// they do not exist yet. On a background 1000 wide, the first refusal moves claim from x 500 to x
// 330 and puts OK at x 670, both at the same height.
void LiveEndDlg::showRefusal() {
    showDlg(false);
    const engine::Size frame = background->getContentSize();
    if (!refusedLabel) {
        refusedLabel = engine::Label::createWithTTF(CLAIM_REFUSED_MESSAGE, kMessageFont, kRefusedFontSize,
                                                    engine::Size(frame.width - 2 * kRefusedMessageMargin, 0),
                                                    engine::TextHAlignment::CENTER);
        if (refusedLabel) {
            refusedLabel->setPosition(frame.width / 2, kRefusedMessageY);
            background->addChild(refusedLabel);
        }
    }
    if (!okItem) {
        okItem = addButton(kOkNormal, kOkPressed, engine::Vec2(frame.width / 2 + kRefusedButtonOffset, kClaimY),
                           &LiveEndDlg::onOk);
        // The claim button is null when its item could not be made; OK then stands alone on the
        // right.
        if (claimItem) {
            claimItem->setPositionX(frame.width / 2 - kRefusedButtonOffset);
        }
    }
}

void LiveEndDlg::exit(SlotTheme* played) {
    leaving = true;
    if (played) {
        // The machine no longer belongs to the tournament: leaving it quits no room.
        played->setLiveRoom(nullptr);
    }
    leaveMachineForTournaments(kRoomListPage);
    // From here on only locals and constants are used, no member of the dialog, whose scene has
    // just been left.
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // The background picture is not in this list and stays cached; the expired and room-full
    // dialogs use the same one.
    for (const char* texture : kOwnTextures) {
        textures->removeTextureForKey(texture);
    }
}

} // namespace slots_kelvo
