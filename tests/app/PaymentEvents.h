#pragma once

// What the payment client's custom events carried, copied as they arrive, and
// frames run until something has arrived.

#include "support/EngineFrames.h"
#include "app/platform/PaymentClient.h"
#include "app/platform/PaymentResponse.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

// One event as it arrived; `response` is its data, retained (null for an
// event without data).
struct HeardPayment {
    std::string event;
    std::thread::id thread;
    std::shared_ptr<slots_kelvo::PaymentResponse> response;
};

// Holds one reference to `response` until the last copy goes.
inline std::shared_ptr<slots_kelvo::PaymentResponse> retained(slots_kelvo::PaymentResponse* response) {
    if (!response) {
        return nullptr;
    }
    response->retain();
    return std::shared_ptr<slots_kelvo::PaymentResponse>(response,
                                                         [](slots_kelvo::PaymentResponse* r) { r->release(); });
}

// Listens to the four events while it lives.
class PaymentEvents {
public:
    PaymentEvents() {
        for (const char* name : kNames) {
            dispatcher()->addCustomEventListener(name, [this, name](engine::EventCustom* event) {
                heard.push_back(HeardPayment{name, std::this_thread::get_id(),
                                             retained(static_cast<slots_kelvo::PaymentResponse*>(event->getUserData()))});
            });
        }
    }
    ~PaymentEvents() {
        for (const char* name : kNames) {
            dispatcher()->removeCustomEventListeners(name);
        }
    }
    PaymentEvents(const PaymentEvents&) = delete;
    PaymentEvents& operator=(const PaymentEvents&) = delete;

    // Frames until `count` events have arrived; false when they do not come.
    bool runUntilHeard(size_t count) {
        return runFramesUntil([&] { return heard.size() >= count; });
    }

    std::vector<HeardPayment> heard;

private:
    static constexpr const char* kNames[] = {
        slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED, slots_kelvo::PaymentClient::PAY_FINISHED,
        slots_kelvo::PaymentClient::CONSUME_FINISHED, slots_kelvo::PaymentClient::PAYMENT_READY};

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
};
