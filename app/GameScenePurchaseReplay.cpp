// The base scene's replay of the purchases the store still holds: paid for,
// perhaps never credited, certainly not consumed.
#include "app/GameScene.h"

#include "app/PurchaseCredit.h"
#include "app/platform/JavaBridge.h"
#include "app/platform/PaymentClient.h"
#include "app/platform/PaymentCode.h"
#include "app/platform/PaymentResponse.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

std::vector<std::string> GameScene::pendingProductIds;
std::vector<std::string> GameScene::pendingOrderIds;
std::vector<std::string> GameScene::pendingPurchaseData;
std::vector<std::string> GameScene::pendingSignatures;
// With empty lists, cursor 0 already counts as the end, so the first inventory is accepted.
int GameScene::pendingCursor = 0;
GameScene::ReplayStep GameScene::replayStep = GameScene::ReplayStep::WAITING;

namespace {

// Only product ids and codes go to the log: order ids, purchase data and
// signatures are the player's.
const char* const kLogTag = "purchase replay";

// Returns a reference, so the empty map is static: it must outlive the call when the event carries
// no response.
const ValueMap& replyOf(engine::EventCustom* event) {
    static const ValueMap kNone;
    auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
    return response ? response->result : kNone;
}

} // namespace

bool GameScene::isReplaying() {
    // The cursor alone marks the end, as the lists are not cleared: with three rows, 0 to 2 mean a
    // replay is under way and 3 means it is done.
    return pendingCursor >= 0 && pendingCursor < static_cast<int>(pendingProductIds.size());
}

void GameScene::onQueryInventoryFinished(engine::EventCustom* event) {
    auto* inventory = static_cast<PaymentResponse*>(event->getUserData());
    // New lists during a replay would put other purchases under the cursor while an answer for the
    // old row may still be due.
    if (!inventory || isReplaying()) {
        return;
    }
    // The store hands parallel lists; a short one would misalign the rows.
    const size_t rows = inventory->skus.size();
    if (inventory->orderIds.size() != rows || inventory->purchaseDatas.size() != rows ||
        inventory->signatures.size() != rows) {
        engine::log(kLogTag, "store inventory ignored: its lists differ in length");
        return;
    }
    // The old lists and the cursor at their end stay as they are, which still reads as no replay.
    if (rows == 0) {
        return;
    }
    pendingProductIds = inventory->skus;
    pendingOrderIds = inventory->orderIds;
    pendingPurchaseData = inventory->purchaseDatas;
    pendingSignatures = inventory->signatures;
    // Cursor and step are reset before consumeIfAny, which sends only from WAITING and with the
    // cursor on a row.
    pendingCursor = 0;
    replayStep = ReplayStep::WAITING;
    engine::log(kLogTag, "the store holds %zu purchase(s) not consumed", rows);
    consumeIfAny();
}

void GameScene::consumeIfAny() {
    // This gate makes the method harmless to call from several events: while a purchase is being
    // verified or consumed, a further call sends nothing.
    if (replayStep != ReplayStep::WAITING || !isReplaying() ||
        pendingOrderIds.size() != pendingProductIds.size()) {
        return;
    }
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    // Nothing would be sent: the purchase waits for the connection.
    if (!client->isConnected()) {
        // The step is still WAITING here, so the call from onConnected can send this same row.
        return;
    }
    const size_t c = static_cast<size_t>(pendingCursor);
    ValueVector noItems;
    // Set ahead of the request, so an answer is accepted however early it comes and no second call
    // can send the row again.
    replayStep = ReplayStep::VERIFYING;
    client->applyPurchase(pendingOrderIds[c], "android", pendingProductIds[c], APPLY_ACTION_QUERY, noItems,
                          pendingPurchaseData[c], pendingSignatures[c]);
}

void GameScene::onApplyPurchaseFinished(engine::EventCustom* event) {
    const ValueMap& reply = replyOf(event);
    auto field = [&reply](const char* key) -> const Value& { return valueForKey(reply, key); };
    // Answers to purchases applied with another action arrive under the same event name and must
    // not move the replay.
    if (field("action").asString() != APPLY_ACTION_QUERY || replayStep != ReplayStep::VERIFYING ||
        !isReplaying()) {
        return;
    }
    const size_t c = static_cast<size_t>(pendingCursor);
    // A late answer to an earlier sending of another purchase.
    if (field("transactionId").asString() != pendingOrderIds[c]) {
        return;
    }
    const std::string& sku = pendingProductIds[c];
    const int code = field("code").asInt();
    // Both 200 and 503 lead on to the consume. With any other code, say 500, the purchase is left
    // unconsumed and the cursor moves on, so one refusal does not hold up the rows behind it.
    if (code != 200 && code != 503) {
        engine::log(kLogTag, "%s refused by the server (code %d): it stays with the store", sku.c_str(), code);
        nextPurchase();
        return;
    }
    // The reply may come without a player; the purchase is consumed all the same.
    if (const Value* user = findValue(reply, "user")) {
        PurchaseCredit::applyPlayer(user->asValueMap()).post();
    }
    engine::log(kLogTag, "%s applied by the server (code %d): consuming it", sku.c_str(), code);
    // Set before the consume starts, because onConsumeFinished ignores a result for this row in
    // any other step.
    replayStep = ReplayStep::CONSUMING;
    PaymentClient::getInstance()->consume(sku);
    send_ga_ecommerce(sku, pendingOrderIds[c], field("category").asString(), field("realPrice").asFloat());
}

void GameScene::onConsumeFinished(PaymentResponse* response) {
    // A consume of some other product, or an event without a response, must not advance the
    // cursor. It falls through to consumeIfAny, which does nothing unless the current row is still
    // waiting to be sent.
    if (response && replayStep == ReplayStep::CONSUMING && isReplaying() &&
        response->sku == pendingProductIds[static_cast<size_t>(pendingCursor)]) {
        // Credited either way; one still held comes back with a later inventory.
        engine::log(kLogTag, "%s %s", response->sku.c_str(),
                    response->code == PAYMENT_OK ? "consumed" : "could not be consumed");
        nextPurchase();
        return;
    }
    consumeIfAny();
}

void GameScene::nextPurchase() {
    // Stepping past the last row ends the replay: with two rows the cursor becomes 2, isReplaying
    // turns false and consumeIfAny returns at once. The step must go back to WAITING first, or the
    // next row would never be sent.
    ++pendingCursor;
    replayStep = ReplayStep::WAITING;
    consumeIfAny();
}

void GameScene::onConnected(engine::EventCustom* event) {
    // A failed connection attempt leaves the step untouched, so nothing is sent again on its
    // account.
    if (valueForKey(replyOf(event), "code").asInt() != 200) {
        return;
    }
    // Its answer, if any, went with the old connection.
    if (replayStep == ReplayStep::VERIFYING) {
        // Going back to WAITING is what lets consumeIfAny send the row a second time. CONSUMING is
        // left alone, since that answer comes from the store and not over the server connection.
        replayStep = ReplayStep::WAITING;
    }
    if (isReplaying()) {
        consumeIfAny();
        return;
    }
    queryInventoryWhenReady();
}

void GameScene::onPaymentReady(engine::EventCustom*) {
    queryInventoryWhenReady();
}

void GameScene::queryInventoryWhenReady() {
    PaymentClient* payments = PaymentClient::getInstance();
    // During a replay the store's answer would be dropped by onQueryInventoryFinished, so it is
    // not asked.
    if (isReplaying() || !SlotsKelvoClient::getInstance()->isConnected() || !payments->isPaymentReady()) {
        return;
    }
    payments->queryInventory();
}

} // namespace slots_kelvo
