#pragma once

#include "app/platform/FreeCoinClient.h"
#include "core/Value.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/JniHelper.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "state/CommonConfig.h"
#include "state/SlotsController.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

// The free-coin client against the stand-in networks of the Java side, with
// the game state controller holding the ads positions. Records every
// outcome event and failure notification, with the thread it came on.
class FreeCoinFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr const char* kAds = "com/brontek/slots/kelvo/ads/AdNetworks";
    static constexpr const char* kOverrides = "com/brontek/slots/kelvo/ads/AdsPositionOverrides";
    static constexpr const char* kHelper = "com/brontek/slots/kelvo/SlotsHelper";

    struct Observer : engine::Ref {};

    void SetUp() override {
        announced.clear();
        allOnEngineThread = true;
        noVideo.clear();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        director = engine::Director::getInstance();
        engine::JniHelper::callStaticVoidMethod(kAds, "setDelayMillis", 0);
        for (const char* position : slots_kelvo::CommonConfig::kAdsPositionNames) {
            listen(position);
        }
        listen(slots_kelvo::FreeCoinClient::kOverQuotaEvent);
        listen(slots_kelvo::FreeCoinClient::kRewardRejectedEvent);
        listen(slots_kelvo::FreeCoinClient::kValidationFailedEvent);
        engine::NotificationCenter::getInstance()->addObserver(
            &observer,
            [this](const engine::NotificationPayload& payload) { noVideo.push_back(payload.asInt()); },
            slots_kelvo::FreeCoinClient::kNoVideoNotification);
    }

    void TearDown() override {
        // Waits for the reports on their way; those still queued go with the director.
        engine::JniHelper::callStaticVoidMethod(kAds, "reset");
        slots_kelvo::FreeCoinClient::destroyInstance();
        slots_kelvo::SlotsController::destroyInstance();
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
        engine::Director::destroyInstance();
        engine::UserDefault::destroyInstance();
    }

    // A fresh start for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    slots_kelvo::FreeCoinClient* client() { return slots_kelvo::FreeCoinClient::getInstance(); }

    // A common configuration whose ads position `position` lists `networks`.
    void configure(const std::string& position, const std::string& networks) {
        slots_kelvo::ValueMap reply;
        reply[position] = networks;
        slots_kelvo::SlotsController::getInstance()->parseCommonConfig(reply);
    }

    // Lets every report the Java side was asked for reach the client, and
    // the requests those reports cause come back too.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            engine::JniHelper::callStaticVoidMethod(kAds, "awaitIdle");
            director->mainLoop(kStep);
        }
    }

    void runFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            director->mainLoop(kStep);
        }
    }

    // Both stand-ins that need a request first get one, and answer it.
    void makeApplovinAndVungleReady() {
        client()->loadApplovinIncentivizedInterstitial();
        client()->initVungleAds();
        settle();
        ASSERT_TRUE(client()->isApplovinAdsPlayable());
        ASSERT_TRUE(client()->isVungleAdsPlayable());
    }

    void setReady(const char* network, bool ready) {
        engine::JniHelper::callStaticVoidMethod(kAds, "setReady", network, ready);
    }

    void setOutcome(const char* network, const char* outcome) {
        engine::JniHelper::callStaticVoidMethod(kAds, "setOutcome", network, outcome);
    }

    int shows(const std::string& network) { return engine::JniHelper::callStaticIntMethod(kAds, "shows", network); }

    int applovinLoads() { return engine::JniHelper::callStaticIntMethod(kHelper, "applovinLoadCalls"); }

    TempFolder folder;
    engine::AutoreleasePool pool;
    engine::Director* director = nullptr;
    Observer observer;
    const std::thread::id engineThread = std::this_thread::get_id();
    // Outcome events in the order announced.
    std::vector<std::string> announced;
    // Whether every event came on the engine thread.
    bool allOnEngineThread = true;
    // The objects of the failure notifications.
    std::vector<int> noVideo;

private:
    void listen(const std::string& name) {
        director->getEventDispatcher()->addCustomEventListener(name, [this, name](engine::EventCustom*) {
            announced.push_back(name);
            allOnEngineThread = allOnEngineThread && std::this_thread::get_id() == engineThread;
        });
    }
};
