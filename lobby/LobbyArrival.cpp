// The lobby's arrival without a pending action: the social requests fetched
// and the score posted (with an open session), the gifts listed, the upgrade
// prompt, the social-connect tip, the house ads, the end of the loading and
// the daily bonus.
#include "lobby/LobbyScene.h"

#include "app/LoadingReplies.h"
#include "app/SocialSession.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "lobby/LobbyExtras.h"
#include "lobby/LobbyHouseAds.h"
#include "lobby/LobbyState.h"
#include "social/AppRequests.h"
#include "state/Ads.h"
#include "state/CommonConfig.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

void LobbyScene::startArrival() {
    showLoading(true);
    vorn::facebook::Session* session = openSocialSession();
    if (!session) {
        startLobbyLoading(engine::NotificationPayload());
        return;
    }
    vorn::facebook::AppRequests::getInstance()->fetchAppRequests(nullptr);
    postScoreOrAskToPublish(session);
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
    houseAds->loadAds(displayTime);
    // A machine entered from this lobby searches the offer pictures last.
    LobbyState::adsFolder = houseAds->getAdsFolder();
}

void LobbyScene::onListAdsCallback(engine::EventCustom* event) { houseAds->onListAdsCallback(event); }

void LobbyScene::onLobbyLoadingEnd() {
    dismissLoading();
    engine::NotificationCenter::getInstance()->postNotification("MSG_ON_GIFT_LOADED");
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        whileAlive([](LobbyScene* scene) { scene->showAdIfNeed(engine::NotificationPayload()); }));
}

void LobbyScene::showAdIfNeed(const engine::NotificationPayload&) { houseAds->showAdIfNeed(); }

void LobbyScene::showAd(const engine::NotificationPayload& ad) { houseAds->showAd(dynamic_cast<Ads*>(ad.asObject())); }

} // namespace slots_kelvo
