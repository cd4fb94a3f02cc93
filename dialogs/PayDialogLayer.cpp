/*
 * Carries one real-money purchase at a time through a chain of events: purchase asks the store to
 * pay, onPayFinished hands the payment to the server, onApplyPurchaseFinished gathers the credit
 * and asks for the consume, and onConsumeFinished ends the purchase or pays again. `step` names
 * the one event that may move the chain on, `state` remembers the detour for a product already
 * owned, and `pendingItem` holds the transaction id that replies are matched by. Success and
 * failure both end in finish, while the gathered credit waits for postCredit.
 */
#include "dialogs/PayDialogLayer.h"

#include "app/platform/JavaBridge.h"
#include "app/platform/PaymentClient.h"
#include "app/platform/PaymentCode.h"
#include "app/platform/PaymentResponse.h"
#include "app/platform/UmengClient.h"
#include "core/ObjType.h"
#include "dialogs/ShopSheet.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/ShopItem.h"
#include "state/ValueMapLookup.h"

#include <cstdlib>

namespace slots_kelvo {

namespace {

const char* const kLogTag = "purchase";
// The source of every purchase in the analytics records.
constexpr int kPaySource = 1;

} // namespace

PayDialogLayer::PayDialogLayer() {
    listenTo(PaymentClient::PAY_FINISHED, &PayDialogLayer::onPayFinished);
    // Registered by hand because its handler takes the event itself, while listenTo unpacks a
    // PaymentResponse.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("applyPurchaseCB",
                                            [this](engine::EventCustom* event) { onApplyPurchaseFinished(event); }),
        this);
    listenTo(PaymentClient::CONSUME_FINISHED, &PayDialogLayer::onConsumeFinished);
}

PayDialogLayer::~PayDialogLayer() {
    // The listeners capture `this`, so none may outlast the dialog.
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    engine::safeRelease(pendingItem);
    if (shopSheetHeld) {
        ShopSheet::letGo();
    }
}

void PayDialogLayer::holdShopSheet() {
    if (!shopSheetHeld) {
        shopSheetHeld = true;
        ShopSheet::hold();
    }
}

// The cast is unchecked: whoever posts these events must pass a PaymentResponse as user data. A
// null passes through, and the handlers turn it away.
void PayDialogLayer::listenTo(const char* event, void (PayDialogLayer::*handler)(PaymentResponse*)) {
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(event,
                                            [this, handler](engine::EventCustom* e) {
                                                (this->*handler)(static_cast<PaymentResponse*>(e->getUserData()));
                                            }),
        this);
}

// Settles the creator's reference either way, by release or by autorelease, so the caller must not
// release the store again. After false the pointer may dangle, which is why opened answers null
// instead of it.
bool PayDialogLayer::reportOpened(PayDialogLayer* store, bool initialised, const char* analyticsId,
                                  const char* from) {
    if (!initialised) {
        store->release();
        return false;
    }
    UmengClient::event(analyticsId, from);
    store->autorelease();
    return true;
}

void PayDialogLayer::listenForList(const char* event, std::function<void(const ValueMap&)> handle) {
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(event,
                                            [handle = std::move(handle)](engine::EventCustom* e) {
                                                auto* response = static_cast<SlotsKelvoResponse*>(e->getUserData());
                                                // Anything else leaves the store waiting, its spinner turning.
                                                if (response && valueForKey(response->result, "code").asInt() == 200) {
                                                    handle(response->result);
                                                }
                                            }),
        this);
}

void PayDialogLayer::onExit() {
    // The base class leaves the scene first; the credit still waiting is posted after that.
    DialogLayer::onExit();
    postCredit();
}

void PayDialogLayer::purchase(ShopItem* item) {
    if (!item) {
        return;
    }
    // Retained before the old item is released: buying the same item twice in a row could
    // otherwise free it between the two calls.
    item->retain();
    engine::safeRelease(pendingItem);
    pendingItem = item;
    // The item may still carry the id of an earlier purchase, which must not match a reply to this
    // one.
    pendingItem->transactionId.clear();
    state = STATE_NORMAL;
    // Set before the store is called, so that even an answer arriving during the call finds the
    // purchase waiting for it.
    step = Step::PAYING;
    PaymentClient::getInstance()->pay(pendingItem->sku);
}

void PayDialogLayer::onPayFinished(PaymentResponse* response) {
    if (!pendingItem || step != Step::PAYING || !response) {
        return;
    }
    const bool paid = response->code == PAYMENT_OK;
    // "Already owned" is followed up only from the normal state. If the store says it again after
    // the owned purchase was consumed, the state is STATE_OWNED_CONSUMED and the purchase fails
    // instead of going round once more.
    const bool ownedFirst = response->code == PAYMENT_ITEM_ALREADY_OWNED && state == STATE_NORMAL;
    if (!paid && !ownedFirst) {
        engine::log(kLogTag, "%s: the store answered %d", pendingItem->sku.c_str(), response->code);
        finish(response->code == PAYMENT_USER_CANCELLED ? PAY_CANCELLED : PAY_FAILED);
        return;
    }
    // The owned purchase the store reported is verified first, then consumed and paid again.
    state = paid ? STATE_NORMAL : STATE_OWNED;
    verify(*response);
    // An owned purchase that is only being recovered is not recorded as a new payment.
    if (paid) {
        sendUmengPayEvent();
    }
}

void PayDialogLayer::verify(const PaymentResponse& paid) {
    // Stored before the request goes out, because onApplyPurchaseFinished accepts only a reply
    // that carries this id.
    pendingItem->transactionId = paid.orderId;
    step = Step::VERIFYING;
    SlotsKelvoClient::getInstance()->applyPurchase(paid.orderId, "android", pendingItem->sku, APPLY_ACTION_PURCHASE,
                                                   pendingItem->items, paid.purchaseData, paid.signature);
}

void PayDialogLayer::onApplyPurchaseFinished(engine::EventCustom* event) {
    auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
    if (!pendingItem || step != Step::VERIFYING || !response) {
        return;
    }
    const ValueMap& reply = response->result;
    auto field = [&reply](const char* key) -> const Value& { return valueForKey(reply, key); };
    // Replies of the base scene's replay, and of other purchases, are not ours.
    if (!findValue(reply, "action") || field("action").asString() != APPLY_ACTION_PURCHASE ||
        !findValue(reply, "transactionId") || field("transactionId").asString() != pendingItem->transactionId) {
        return;
    }
    const int code = field("code").asInt();
    // Codes 200 and 503 both go on to the consume; any other code ends the purchase with nothing
    // consumed.
    if (code != 200 && code != 503) {
        engine::log(kLogTag, "%s: the server refused it (code %d)", pendingItem->sku.c_str(), code);
        finish(PAY_FAILED);
        return;
    }
    // Added rather than assigned: a purchase that first recovers an owned product is verified
    // twice, and the credit of both replies must reach the player. A reply without "user" adds
    // nothing.
    if (const Value* user = findValue(reply, "user")) {
        credit.add(PurchaseCredit::applyPlayer(user->asValueMap()));
    }
    step = Step::CONSUMING;
    PaymentClient::getInstance()->consume(pendingItem->sku);
    send_ga_ecommerce(pendingItem->sku, pendingItem->transactionId, field("category").asString(),
                      field("realPrice").asFloat());
}

void PayDialogLayer::onConsumeFinished(PaymentResponse* response) {
    if (!pendingItem || step != Step::CONSUMING || !response) {
        return;
    }
    // A store that could not consume may not know the order: the product then tells.
    const bool ours = response->orderId.empty() ? response->sku == pendingItem->sku
                                                : response->orderId == pendingItem->transactionId;
    if (!ours) {
        return;
    }
    const bool consumed = response->code == PAYMENT_OK;
    // The recovery branch. With a product already owned, the state goes from normal to owned, then
    // to owned-consumed here, and back to normal when the second payment succeeds; the consume of
    // that payment then takes the path below and completes the purchase.
    if (state == STATE_OWNED) {
        state = STATE_OWNED_CONSUMED;
        // Without the consume the product is not paid again, so the purchase fails here. Credit
        // from the owned purchase stays in `credit` until it is posted.
        if (!consumed) {
            finish(PAY_FAILED);
            return;
        }
        step = Step::PAYING;
        PaymentClient::getInstance()->pay(pendingItem->sku);
        return;
    }
    // The server has credited it: a failed consume still completes the purchase.
    if (!consumed) {
        engine::log(kLogTag, "%s: credited, but the store could not consume it (%d)", pendingItem->sku.c_str(),
                    response->code);
    }
    finish(PAY_COMPLETED);
}

void PayDialogLayer::finish(PAYCODE code) {
    // Both fields are reset before the outcome is reported, so a subclass may start the next
    // purchase from onPayResult without having it overwritten.
    step = Step::NONE;
    state = STATE_NORMAL;
    onPayResult(code);
}

void PayDialogLayer::sendUmengPayEvent() {
    if (!pendingItem || pendingItem->objects.empty()) {
        return;
    }
    // strtod reads the leading number, so "4.99" gives 4.99, and text that does not start with a
    // number gives 0.
    const double price = std::strtod(pendingItem->realPrice.c_str(), nullptr);
    const ShopObject* first = pendingItem->objects.at(0);
    // A single coin object is recorded by its coin count. Anything else is recorded under the
    // product id, with the count of the first object only.
    if (pendingItem->objects.size() == 1 && first->objType == OBJTYPE_COIN) {
        UmengClient::pay(price, kPaySource, static_cast<double>(first->objCount));
    } else {
        UmengClient::pay(price, kPaySource, pendingItem->sku.c_str(), static_cast<int>(first->objCount), 0);
    }
}

void PayDialogLayer::later(std::function<void()> work) {
    // Keeps `this` valid until the scheduler runs the function; the release after the work
    // balances it, even when the work removes the dialog.
    retain();
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        [this, work = std::move(work)] {
            // A dialog taken out of its parent in the meantime skips the work but still gives the
            // reference back.
            if (getParent()) {
                work();
            }
            release();
        });
}

void PayDialogLayer::postCredit() {
    // Copied and cleared before posting, so a listener that leads back here, for example by
    // closing the dialog, finds nothing to post a second time.
    const PurchaseCredit shown = credit;
    credit = PurchaseCredit();
    shown.post();
}

} // namespace slots_kelvo
