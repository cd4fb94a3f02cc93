/*
 * Passes purchase requests out to the Java bridge and store results in to the game. The two
 * directions meet nowhere in this class: a request leaves no record, and a result goes straight
 * through dispatch to whoever listens for its event name.
 */
#include "app/platform/PaymentClient.h"

#include "app/platform/JavaBridge.h"
#include "app/platform/PaymentResponse.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"

namespace slots_kelvo {

std::unique_ptr<PaymentClient> PaymentClient::_instance;

PaymentClient* PaymentClient::getInstance() {
    if (!_instance) {
        // The constructor is private, so std::make_unique could not reach it.
        _instance.reset(new PaymentClient());
    }
    return _instance.get();
}

void PaymentClient::destroyInstance() {
    // Pointers from an earlier getInstance dangle after this; the next getInstance makes a new
    // client.
    _instance.reset();
}

bool PaymentClient::isPaymentReady() const {
    return is_iab_setup_finished();
}

void PaymentClient::queryInventory() {
    query_inventory();
}

void PaymentClient::pay(const std::string& sku) {
    play_store_pay(sku);
}

void PaymentClient::consume(const std::string& sku) {
    play_store_consume(sku);
}

void PaymentClient::onQueryInventoryFinished(PaymentResponse* response) {
    dispatch(QUERY_INVENTORY_FINISHED, response);
}

void PaymentClient::onPayFinished(PaymentResponse* response) {
    dispatch(PAY_FINISHED, response);
}

void PaymentClient::onConsumeFinished(PaymentResponse* response) {
    dispatch(CONSUME_FINISHED, response);
}

void PaymentClient::onPaymentReady() {
    dispatch(PAYMENT_READY, nullptr);
}

// The response is null for PAYMENT_READY, so a listener to that event must not read its data.
void PaymentClient::dispatch(const char* event, PaymentResponse* response) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, response);
}

} // namespace slots_kelvo
