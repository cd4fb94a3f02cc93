#pragma once

// The purchase dialogs on the whole store road: the Java side's store
// stand-in over JNI and the dev server that ctest runs (KELVO_DEVSERVER_DIR).
// Each test logs in as a device the server has never seen, so the coins the
// server stores are the test's alone; what the dialogs post grows a shown
// balance, as a screen's label does.

#include "ShopDialogTest.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/jni/JniHelper.h"
#include "server/SlotsKelvoClient.h"
#include "support/PrivateDevserver.h"
#include "support/TempFolder.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The folder the Java side keeps its files in for this program.
const TempFolder& storeDataFolder();

class StoreRoadTest : public ShopDialogTest {
protected:
    static constexpr const char* kStore = "com/brontek/slots/kelvo/StandInStore";

    void SetUp() override {
        ShopDialogTest::SetUp();
        DevserverPorts ports;
        const std::string unusable = useFixtureDevserver(ports);
        if (!unusable.empty()) {
            GTEST_SKIP() << unusable;
        }
        std::remove((storeDataFolder().path() + "kelvo-store-purchases").c_str());
        // Ahead of every dialog: what the store and the server answered, in order.
        listenFirst(slots_kelvo::PaymentClient::PAY_FINISHED, [this](engine::EventCustom* e) {
            trace.push_back("store " + std::to_string(payment(e)->code));
        });
        listenFirst(slots_kelvo::PaymentClient::CONSUME_FINISHED, [this](engine::EventCustom* e) {
            trace.push_back("consume " + std::to_string(payment(e)->code));
            if (onConsume) {
                std::function<void()> once = std::move(onConsume);
                onConsume = nullptr;
                once();
            }
        });
        listenFirst(slots_kelvo::PaymentClient::QUERY_INVENTORY_FINISHED,
                    [this](engine::EventCustom* e) { owned = static_cast<int>(payment(e)->skus.size()); });
        for (const char* event : {"connectCB", "applyPurchaseCB", "getUserInformationCB"}) {
            listenFirst(event, [this, event](engine::EventCustom* e) {
                auto* response = static_cast<slots_kelvo::SlotsKelvoResponse*>(e->getUserData());
                replies.push_back({event, response ? response->result : slots_kelvo::ValueMap()});
                if (std::string(event) == "applyPurchaseCB") {
                    trace.push_back("server " + std::to_string(replies.back().map["code"].asInt()));
                }
            });
        }
        engine::NotificationCenter::getInstance()->addObserver(
            &labelOwner, [this](const engine::NotificationPayload& payload) { shownCoins += payload.asLongLong(); },
            "MSG_COIN_PURCHASED_OK");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&labelOwner);
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        ShopDialogTest::TearDown();
    }

    // Logged in as a new device, its record in the game state as the loading
    // leaves it, and the shown balance its coins.
    void logIn(const char* name) {
        const std::string device = std::string("store-road-") + name + "-" + std::to_string(getpid()) + "-" +
                                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
        slots_kelvo::SlotsKelvoClient* client = slots_kelvo::SlotsKelvoClient::getInstance();
        const slots_kelvo::ValueMap connected = reply("connectCB", [&] {
            client->setAccount(device.c_str(), "", "");
            client->connect();
        });
        ASSERT_EQ(valueOf(connected, "code").asInt(), 200);
        const slots_kelvo::ValueMap& user = valueOf(connected, "user").asValueMap();
        slots_kelvo::SlotsController::getInstance()->parseMe(user);
        shownCoins = valueOf(user, "coins").asLongLong();
        startCoins = shownCoins;
    }
    long long serverCoins() {
        const slots_kelvo::ValueMap info =
            reply("getUserInformationCB", [] { slots_kelvo::SlotsKelvoClient::getInstance()->getUserInformation(); });
        return valueOf(valueOf(info, "user").asValueMap(), "coins").asLongLong();
    }
    // How many purchases the store holds unconsumed.
    int ownedAtTheStore() {
        owned = -1;
        slots_kelvo::PaymentClient::getInstance()->queryInventory();
        EXPECT_TRUE(framesUntil([this] { return owned >= 0; })) << "the store did not answer";
        return owned;
    }
    // A purchase at the store, as a run killed before it reached the server
    // leaves one; with `applied`, the server has credited it too.
    void ownAtTheStore(const std::string& sku, bool applied) {
        const size_t before = trace.size();
        struct Bought {
            int code = 0;
            std::string orderId, purchaseData, signature;
        } bought;
        auto* keep = engine::EventListenerCustom::create(slots_kelvo::PaymentClient::PAY_FINISHED,
                                                         [&bought](engine::EventCustom* e) {
                                                             const slots_kelvo::PaymentResponse* r = payment(e);
                                                             bought = {r->code, r->orderId, r->purchaseData,
                                                                       r->signature};
                                                         });
        dispatcher()->addEventListenerWithFixedPriority(keep, -2);
        slots_kelvo::PaymentClient::getInstance()->pay(sku);
        ASSERT_TRUE(framesUntil([&] { return trace.size() > before; }));
        dispatcher()->removeEventListener(keep);
        ASSERT_EQ(bought.code, slots_kelvo::PAYMENT_OK);
        if (applied) {
            const slots_kelvo::ValueMap done = reply("applyPurchaseCB", [&] {
                slots_kelvo::ValueVector none;
                slots_kelvo::SlotsKelvoClient::getInstance()->applyPurchase(
                    bought.orderId, "android", sku, "APPLY_ACTION_QUERY", none, bought.purchaseData, bought.signature);
            });
            ASSERT_EQ(valueOf(done, "code").asInt(), 200);
        }
        trace.clear();
    }

    // Frames until `done`; false when it does not come (a guard against a hang).
    static bool framesUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::vector<std::string> trace;
    // Runs once, at the next consume answer, before any dialog hears it.
    std::function<void()> onConsume;
    long long shownCoins = 0;
    long long startCoins = 0;

private:
    struct Heard {
        std::string event;
        slots_kelvo::ValueMap map;
    };

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static slots_kelvo::PaymentResponse* payment(engine::EventCustom* e) {
        return static_cast<slots_kelvo::PaymentResponse*>(e->getUserData());
    }
    static const slots_kelvo::Value& valueOf(const slots_kelvo::ValueMap& map, const char* key) {
        static const slots_kelvo::Value kNone;
        const auto found = map.find(key);
        return found == map.end() ? kNone : found->second;
    }
    void listenFirst(const char* event, std::function<void(engine::EventCustom*)> heard) {
        dispatcher()->addEventListenerWithFixedPriority(engine::EventListenerCustom::create(event, std::move(heard)),
                                                        -1);
    }
    // The next reply `event` after `request`; empty when none came.
    slots_kelvo::ValueMap reply(const char* event, const std::function<void()>& request) {
        const size_t before = replies.size();
        request();
        size_t found = 0;
        EXPECT_TRUE(framesUntil([&] {
            for (size_t i = before; i < replies.size(); ++i) {
                if (replies[i].event == event) {
                    found = i + 1;
                    return true;
                }
            }
            return false;
        })) << "no " << event;
        return found ? replies[found - 1].map : slots_kelvo::ValueMap();
    }

    std::vector<Heard> replies;
    int owned = -1;
    struct LabelOwner : engine::Ref {};
    LabelOwner labelOwner;
};
