#pragma once

// A small stand-in for the lobby scene: it owns the house ads and forwards
// to them what the lobby scene forwards, and a stand-in offer dialog that
// counts its ad down like the real one and posts "MSG_SHOW_NEXT_ADS" when
// it closes. Both write what happens into one trace.

#include "app/DialogLayer.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "lobby/LobbyHouseAds.h"
#include "state/Ads.h"

#include <memory>
#include <string>
#include <vector>

using Trace = std::vector<std::string>;

class StandInOffer : public slots_kelvo::DialogLayer {
public:
    static StandInOffer* create(slots_kelvo::Ads* ad, Trace& trace) {
        auto* offer = new StandInOffer(ad, trace);
        return engine::autoreleasedOrNull(offer, offer->init("", false));
    }
    ~StandInOffer() override { ad->release(); }
    void onEnter() override {
        DialogLayer::onEnter();
        ad->inOfferDialog = true;
    }
    void onExit() override {
        DialogLayer::onExit();
        ad->inOfferDialog = false;
        engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_NEXT_ADS");
    }
    slots_kelvo::Ads* getAd() const { return ad; }

private:
    StandInOffer(slots_kelvo::Ads* shown, Trace& trace) : ad(shown) {
        ad->retain();
        trace.push_back("offer " + ad->imageUrl);
    }
    slots_kelvo::Ads* ad;
};

class HouseAdsHost : public engine::Scene {
public:
    // `entryValue` as the lobby's.
    static HouseAdsHost* create(int entryValue, Trace& trace) {
        auto* host = new HouseAdsHost(trace);
        host = engine::autoreleasedOrNull(host, host->init());
        if (host) {
            host->build(entryValue);
        }
        return host;
    }
    ~HouseAdsHost() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    slots_kelvo::LobbyHouseAds& ads() { return *houseAds; }
    // The offer of an ad whose URL holds this text cannot be built.
    std::string refusedOffer;

private:
    explicit HouseAdsHost(Trace& written) : trace(written) {}

    void build(int entryValue) {
        slots_kelvo::LobbyHouseAds::Host host;
        host.scene = this;
        host.entryValue = entryValue;
        host.loadingEnded = [this] {
            trace.push_back("loading ended");
            // As the lobby does: the queue shows on a later frame.
            scheduleOnce([this](float) { houseAds->showAdIfNeed(); }, 0, "show_ads");
        };
        host.createOffer = [this](slots_kelvo::Ads* ad) -> slots_kelvo::DialogLayer* {
            if (!refusedOffer.empty() && ad->imageUrl.find(refusedOffer) != std::string::npos) {
                return nullptr;
            }
            return StandInOffer::create(ad, trace);
        };
        houseAds = std::make_unique<slots_kelvo::LobbyHouseAds>(host);

        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        centre->addObserver(this, [this](const engine::NotificationPayload& time) { houseAds->loadAds(time); },
                            "MSG_LOAD_ADS");
        centre->addObserver(this, [this](const engine::NotificationPayload&) { houseAds->showAdIfNeed(); },
                            "MSG_SHOW_NEXT_ADS");
        centre->addObserver(
            this,
            [this](const engine::NotificationPayload& ad) {
                houseAds->showAd(dynamic_cast<slots_kelvo::Ads*>(ad.asObject()));
            },
            "MSG_SHOW_ADS");
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            engine::EventListenerCustom::create("listAdsCB",
                                                [this](engine::EventCustom* event) {
                                                    houseAds->onListAdsCallback(event);
                                                }),
            this);
    }

    Trace& trace;
    std::unique_ptr<slots_kelvo::LobbyHouseAds> houseAds;
};
