// The gifts dialog's row actions: collecting a gift and sending it back,
// and the server's answers to them.
#include "friends/GiftLayer.h"

#include "app/LoadingReplies.h"
#include "app/platform/UmengClient.h"
#include "core/ObjType.h"
#include "dialogs/FreeSpinGiftReceiver.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "friends/GiftItemLayout.h"
#include "friends/GiftRequest.h"
#include "friends/KeepAlive.h"
#include "server/SlotsKelvoClient.h"
#include "social/RequestDialogBuilder.h"
#include "state/Gift.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

const char* const kTag = "gifts";
const char* const kCoinCounter = "MSG_UPDATE_SHOWING_COIN";
const char* const kGiftBadge = "MSG_ON_GIFT_LOADED";

long long playerCoins() {
    const Me* me = SlotsController::getInstance()->getMe();
    return me ? me->coins : 0;
}

} // namespace

// Pairs with endWait. While the flag is set, collect and giftBack ignore presses, so a second tap
// can't send the same request twice.
void GiftLayer::waitForReply(bool hideBackground) {
    awaitingReply = true;
    showLoading(hideBackground);
}

void GiftLayer::endWait() {
    awaitingReply = false;
    showDlg(false);
}

// Stores the player from the reply and tells the coin counter the difference. With 1000 coins
// before and 1500 after, it posts 500; with no change it posts nothing.
void GiftLayer::applyPlayerReply(engine::EventCustom* event) {
    // Read before parseMe, which replaces the value it is compared with.
    const long long before = playerCoins();
    SlotsController::getInstance()->parseMe(replyMap(event));
    // The counter shows what the server stored, whatever the gift said it held.
    if (const long long rise = playerCoins() - before) {
        engine::NotificationCenter::getInstance()->postNotification(kCoinCounter, rise);
    }
}

// Starts collecting by the gift's kind. Most kinds here ask the server and are finished in the
// reply handlers; free spins go to the lobby and close the dialog without a wait.
void GiftLayer::collect(Gift* gift) {
    if (awaitingReply) {
        return;
    }
    switch (gift->objType) {
    case OBJTYPE_COIN:
    case OBJTYPE_BOMB:
    case OBJTYPE_BOOST5:
    case OBJTYPE_WILD:
        waitForReply(false);
        SlotsKelvoClient::getInstance()->collectGift(gift->id);
        break;
    case OBJTYPE_FREE_SPIN: {
        // The machine the player picks next plays them and collects the gift.
        engine::Node* scene = getParent();
        auto* receiver = dynamic_cast<FreeSpinGiftReceiver*>(
            scene ? scene->getChildByTag(FreeSpinGiftReceiver::LOBBY_MAIN_LAYER_TAG) : nullptr);
        // Nothing has been changed yet at this point, so the dialog stays open and the gift
        // remains in its row.
        if (!receiver) {
            engine::log(kTag, "no lobby to take the free-spin gift %lld", static_cast<long long>(gift->id));
            return;
        }
        receiver->collectFreeSpin(gift);
        exit(true);
        break;
    }
    case OBJTYPE_SYSTEM_GIFT:
        waitForReply(false);
        // Sends the count and not the id, since the system gift's id is only the marker -1.
        SlotsKelvoClient::getInstance()->collectSystemGift(gift->objCount);
        break;
    default:
        // An unknown kind returns here, so it is not counted as collected below.
        return;
    }
    UmengClient::event("collect_gift", gift->typeName);
}

// On success updates the player, then finds the row by the id in the reply, as the handler is not
// told which row was pressed.
void GiftLayer::collectGiftCallback(engine::EventCustom* event) {
    if (replyCode(event) == 200) {
        const int64_t giftId = valueForKey(replyMap(event), "giftId").asLongLong();
        applyPlayerReply(event);
        for (GiftItemLayout* row : rows()) {
            Gift* gift = row->getGift();
            if (gift->id != giftId) {
                continue;
            }
            row->setCollected();
            // The gift leaves the player's list, but the row's own reference keeps it alive for
            // later getGift calls.
            SlotsController::getInstance()->removeGift(gift);
            engine::NotificationCenter::getInstance()->postNotification(kGiftBadge);
            break;
        }
    }
    // Reached on failure too: the row is then still enabled and the player can try again.
    endWait();
}

void GiftLayer::onCollectSystemGiftCallback(engine::EventCustom* event) {
    if (replyCode(event) == 200) {
        applyPlayerReply(event);
        const std::vector<GiftItemLayout*> shown = rows();
        // initGiftPage puts the system gift first, so only the front row needs checking; the id
        // tells it from a friend's gift.
        if (!shown.empty() && shown.front()->getGift()->id == -1) {
            shown.front()->setCollected();
        }
        engine::NotificationCenter::getInstance()->postNotification(kGiftBadge);
    }
    endWait();
}

// Opens the social request for a gift of the same kind. Only when that succeeds is the server
// told, and appendFacebookIdCallback then marks the rows.
void GiftLayer::giftBack(Gift* gift) {
    if (awaitingReply) {
        return;
    }
    // Copies, because the callback runs later and must not depend on the gift still being there.
    const std::string sender = gift->senderFacebookId;
    const std::string typeName = gift->typeName;
    // The answer may come after the dialog has gone; the server must still hear of the gift.
    std::shared_ptr<GiftLayer> self = keepAlive(this);
    giftRequest(*gift)
        ->setTo(sender)
        ->setCallback([self, sender, typeName](int error, const std::string&, const std::vector<std::string>&) {
            // An error ends it here, before any wait has begun, so there is nothing to undo.
            if (error != 0) {
                return;
            }
            self->waitForReply(true);
            ValueVector ids{Value(sender)};
            SlotsKelvoClient::getInstance()->appendGiftedFacebookIds(ids);
            UmengClient::event("send_gift", typeName);
        })
        ->build()
        ->show();
}

void GiftLayer::appendFacebookIdCallback(engine::EventCustom* event) {
    if (replyCode(event) == 200) {
        for (const Value& id : valueForKey(replyMap(event), "appendFacebookIds").asValueVector()) {
            giftedIds.push_back(id.asString());
        }
        // On the send page the rows are left alone for now; togglePage refreshes them on the way
        // back.
        if (!onSendPage) {
            updateGiftList();
        }
    }
    endWait();
}

} // namespace slots_kelvo
