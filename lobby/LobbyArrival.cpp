// The lobby's arrival without a pending action: the social requests turned
// into gifts (with an open session), the upgrade prompt, the social-connect
// tip, the house ads, the end of the loading and the daily bonus.
#include "lobby/LobbyScene.h"

#include "app/LoadingReplies.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "lobby/LobbyExtras.h"
#include "server/AdsDisplayTime.h"
#include "lobby/SocialSession.h"
#include "server/SlotsKelvoClient.h"
#include "social/AppRequests.h"
#include "social/Facebook.h"
#include "social/FetchEvent.h"
#include "social/Session.h"
#include "state/Ads.h"
#include "state/CommonConfig.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

const char* const kPublishPermission = "publish_actions";

} // namespace

void LobbyScene::startArrival() {
    showLoading(true);
    vorn::facebook::Session* session = openSocialSession();
    if (!session) {
        startLobbyLoading(engine::NotificationPayload());
        return;
    }
    vorn::facebook::AppRequests::getInstance()->fetchAppRequests(nullptr);
    SlotsController* controller = SlotsController::getInstance();
    if (session->hasPermission(kPublishPermission)) {
        const Me* me = controller->getMe();
        vorn::facebook::Facebook::getInstance()->postScore(me ? me->xpLevel : 0);
    } else if (controller->shouldRequestPublishPermission()) {
        session->requestPublishPermissions({kPublishPermission});
    }
}

void LobbyScene::onRequestsDidFetch(engine::EventCustom* event) {
    if (vorn::facebook::FetchEvent::errorCode(event) == 0) {
        onRequestsFetched();
    } else {
        SlotsKelvoClient::getInstance()->listGifts();
    }
}

void LobbyScene::onRequestsFetched() {
    // The requests stay stored on the device until they can be saved as gifts.
    engine::log("lobby", "received social requests are not turned into gifts yet: listing the gifts");
    SlotsKelvoClient::getInstance()->listGifts();
}

void LobbyScene::onListGiftCallback(engine::EventCustom* event) {
    if (replyCode(event) == 200) {
        SlotsController::getInstance()->parseGifts(valueForKey(replyMap(event), "gifts").asValueVector());
    }
    startLobbyLoading(engine::NotificationPayload());
}

void LobbyScene::startLobbyLoading(const engine::NotificationPayload&) {
    const CommonConfig* config = SlotsController::getInstance()->getConfig();
    if (config && config->latestVersion > APP_REVISION) {
        showUpgradeDlg(engine::NotificationPayload());
    } else if (lobbyValue == -1) {
        showFacebookTipDlgIfNeed(engine::NotificationPayload());
    } else {
        loadAds(engine::NotificationPayload());
    }
}

void LobbyScene::showFacebookTipDlgIfNeed(const engine::NotificationPayload& afterGifts) {
    const bool givenObject = !afterGifts.isEmpty();
    // The tip's own check remembers that it said yes: ask it only when the tip could show.
    const bool due =
        (givenObject || lobbyValue == -1) && SlotsController::getInstance()->shouldShowFacebookTipsDlg(givenObject);
    if (due && LobbyExtras::get().openSocialTip(this, givenObject)) {
        return;
    }
    if (!givenObject) {
        loadAds(engine::NotificationPayload());
    }
}

void LobbyScene::loadAds(const engine::NotificationPayload& displayTime) {
    if (displayTime.isInt()) {
        adsDisplayTime = displayTime.asInt();
    } else {
        adsDisplayTime = lobbyValue == -1 ? ADS_DISPLAY_AT_LAUNCH : ADS_DISPLAY_BACK_FROM_THEME;
    }
    LobbyExtras::get().requestAds(this, adsDisplayTime);
}

void LobbyScene::onListAdsCallback(engine::EventCustom* event) { LobbyExtras::get().onAdsListed(this, event); }

void LobbyScene::onLobbyLoadingEnd() {
    dismissLoading();
    engine::NotificationCenter::getInstance()->postNotification("MSG_ON_GIFT_LOADED");
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        whileAlive([](LobbyScene* scene) { scene->showAdIfNeed(engine::NotificationPayload()); }));
}

void LobbyScene::showAdIfNeed(const engine::NotificationPayload&) {
    if (!LobbyExtras::get().showNextAd(this)) {
        offerDailyBonus();
    }
}

void LobbyScene::showAd(const engine::NotificationPayload& ad) {
    LobbyExtras::get().showAd(this, dynamic_cast<Ads*>(ad.asObject()));
}

void LobbyScene::offerDailyBonus() {
    const Me* me = SlotsController::getInstance()->getMe();
    if (dailyBonusOffered || !me || me->dailyBonusCount == -1) {
        return;
    }
    // A store closed later on asks again: the bonus is offered once per arrival.
    dailyBonusOffered = true;
    LobbyExtras::get().openDailyBonus(this, me->dailyBonusCount);
}

} // namespace slots_kelvo
