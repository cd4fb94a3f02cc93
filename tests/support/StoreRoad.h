#pragma once

// The whole store road for tests: the Java side's store stand-in over JNI
// and the dev server that ctest runs (KELVO_DEVSERVER_DIR). It logs in as a
// device the server has never seen, so the coins the server stores are the
// test's alone; writes down, ahead of every other listener, what the store
// and the server answered; and grows a shown balance by every
// "MSG_COIN_PURCHASED_OK", as a screen's label does. Engine thread; the
// director must exist.

#include "support/EngineFrames.h"
#include "support/NewDevice.h"

#include "app/platform/PaymentClient.h"
#include "app/platform/PaymentCode.h"
#include "app/platform/PaymentResponse.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/NotificationPayload.h"
#include "engine/jni/JniHelper.h"
#include "engine/runtime/Director.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/SlotsController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class StoreRoad {
public:
    static constexpr const char* kStore = "com/brontek/slots/kelvo/StandInStore";

    // `dataFolder` is the Java side's "kelvo.data.dir"; the store starts empty.
    explicit StoreRoad(std::string dataFolder) : _inventoryFile(std::move(dataFolder) + "kelvo-store-purchases") {
        emptyTheStore();
        listenFirst(slots_kelvo::PaymentClient::PAY_FINISHED, [this](engine::EventCustom* e) {
            trace.push_back("store " + std::to_string(payment(e)->code));
            lastPaid = copyOf(*payment(e));
        });
        listenFirst(slots_kelvo::PaymentClient::CONSUME_FINISHED, [this](engine::EventCustom* e) {
            trace.push_back("consume " + std::to_string(payment(e)->code));
            consumes.push_back(payment(e)->sku + " " + payment(e)->orderId);
            if (onConsume) {
                std::function<void()> once = std::move(onConsume);
                onConsume = nullptr;
                once();
            }
        });
        listenFirst(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED,
                    [this](engine::EventCustom* e) { _owned = static_cast<int>(payment(e)->skus.size()); });
        for (const char* event : {"connectCB", "applyPurchaseCB", "getUserInformationCB"}) {
            listenFirst(event, [this, event](engine::EventCustom* e) {
                auto* response = static_cast<slots_kelvo::SlotsKelvoResponse*>(e->getUserData());
                _replies.push_back({event, response ? response->result : slots_kelvo::ValueMap()});
                if (std::string(event) == "applyPurchaseCB") {
                    trace.push_back("server " + std::to_string(_replies.back().map["code"].asInt()));
                }
            });
        }
        engine::NotificationCenter::getInstance()->addObserver(
            &_label, [this](const engine::NotificationPayload& payload) { shownCoins += payload.asLongLong(); },
            "MSG_COIN_PURCHASED_OK");
    }
    ~StoreRoad() {
        engine::NotificationCenter::getInstance()->removeAllObservers(&_label);
        for (engine::EventListenerCustom* listener : _listeners) {
            dispatcher()->removeEventListener(listener);
        }
    }
    StoreRoad(const StoreRoad&) = delete;
    StoreRoad& operator=(const StoreRoad&) = delete;

    void emptyTheStore() const { std::remove(_inventoryFile.c_str()); }

    // Logged in as a new device, its record in the game state as the loading
    // leaves it, and the shown balance its coins.
    void logIn(const char* name) {
        _device = newDeviceId(std::string("store-road-") + name);
        logInAgain();
        startCoins = shownCoins;
    }
    // The same device once more (after a lost connection): the shown balance
    // starts again from what the server sends.
    void logInAgain() {
        slots_kelvo::SlotsKelvoClient* client = slots_kelvo::SlotsKelvoClient::getInstance();
        const slots_kelvo::ValueMap connected = reply("connectCB", [&] {
            client->setAccount(_device.c_str(), "", "");
            client->connect();
        });
        ASSERT_EQ(valueOf(connected, "code").asInt(), 200);
        const slots_kelvo::ValueMap& user = valueOf(connected, "user").asValueMap();
        slots_kelvo::SlotsController::getInstance()->parseMe(user);
        shownCoins = valueOf(user, "coins").asLongLong();
    }
    long long serverCoins() {
        const slots_kelvo::ValueMap info =
            reply("getUserInformationCB", [] { slots_kelvo::SlotsKelvoClient::getInstance()->getUserInformation(); });
        return valueOf(valueOf(info, "user").asValueMap(), "coins").asLongLong();
    }
    // How many purchases the store holds unconsumed.
    int ownedAtTheStore() {
        _owned = -1;
        slots_kelvo::PaymentClient::getInstance()->queryInventory();
        EXPECT_TRUE(framesUntil([this] { return _owned >= 0; })) << "the store did not answer";
        return _owned;
    }
    // A purchase at the store, as a run killed before it reached the server
    // leaves one; with `applied`, the server has credited it too. Its store
    // answer is `lastPaid`.
    void ownAtTheStore(const std::string& sku, bool applied) {
        const size_t before = trace.size();
        slots_kelvo::PaymentClient::getInstance()->pay(sku);
        ASSERT_TRUE(framesUntil([&] { return trace.size() > before; }));
        ASSERT_EQ(lastPaid.code, slots_kelvo::PAYMENT_OK);
        if (applied) {
            const slots_kelvo::ValueMap done = reply("applyPurchaseCB", [&] {
                slots_kelvo::ValueVector none;
                slots_kelvo::SlotsKelvoClient::getInstance()->applyPurchase(lastPaid.orderId, "android", sku,
                                                                             "APPLY_ACTION_QUERY", none,
                                                                             lastPaid.purchaseData, lastPaid.signature);
            });
            ASSERT_EQ(valueOf(done, "code").asInt(), 200);
        }
        trace.clear();
    }

    static bool framesUntil(const std::function<bool()>& done) { return runFramesUntil(done); }

    struct Paid {
        int code = 0;
        std::string orderId;
        std::string purchaseData;
        std::string signature;
    };

    // "store <code>", "server <code>", "consume <code>" as they came.
    std::vector<std::string> trace;
    // "<sku> <order id>" of every consume answer.
    std::vector<std::string> consumes;
    Paid lastPaid;
    // Runs once, at the next consume answer, before anything else hears it.
    std::function<void()> onConsume;
    long long shownCoins = 0;
    long long startCoins = 0;

private:
    struct Heard {
        std::string event;
        slots_kelvo::ValueMap map;
    };
    struct Label : engine::Ref {};

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static slots_kelvo::PaymentResponse* payment(engine::EventCustom* e) {
        return static_cast<slots_kelvo::PaymentResponse*>(e->getUserData());
    }
    static Paid copyOf(const slots_kelvo::PaymentResponse& r) {
        return {r.code, r.orderId, r.purchaseData, r.signature};
    }
    static const slots_kelvo::Value& valueOf(const slots_kelvo::ValueMap& map, const char* key) {
        static const slots_kelvo::Value kNone;
        const auto found = map.find(key);
        return found == map.end() ? kNone : found->second;
    }
    void listenFirst(const char* event, std::function<void(engine::EventCustom*)> heard) {
        engine::EventListenerCustom* listener = engine::EventListenerCustom::create(event, std::move(heard));
        dispatcher()->addEventListenerWithFixedPriority(listener, -1);
        _listeners.push_back(listener);
    }
    // The next reply `event` after `request`; empty when none came.
    slots_kelvo::ValueMap reply(const char* event, const std::function<void()>& request) {
        const size_t before = _replies.size();
        request();
        size_t found = 0;
        EXPECT_TRUE(framesUntil([&] {
            for (size_t i = before; i < _replies.size(); ++i) {
                if (_replies[i].event == event) {
                    found = i + 1;
                    return true;
                }
            }
            return false;
        })) << "no " << event;
        return found ? _replies[found - 1].map : slots_kelvo::ValueMap();
    }

    std::string _inventoryFile;
    std::string _device;
    std::vector<engine::EventListenerCustom*> _listeners;
    std::vector<Heard> _replies;
    int _owned = -1;
    Label _label;
};
