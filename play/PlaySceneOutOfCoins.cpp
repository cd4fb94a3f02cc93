// The out-of-coins offer: the server's offer with its picture, or the plain
// out-of-coins dialog.

#include "play/PlayScene.h"

#include "app/LoadingReplies.h"
#include "dialogs/AdLayer.h"
#include "dialogs/OutofCoinDlg.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationPayload.h"
#include "server/SlotsKelvoClient.h"
#include "state/Ads.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

constexpr int kReplyOk = 200;
// The display occasion of an offer made when the coins ran out.
constexpr int kDisplayOutOfCoins = 3;

} // namespace

void PlayScene::showOutofCoinAd(const engine::NotificationPayload&) {
    if (!outOfCoinOffer) {
        addBusyDialog();
        SlotsKelvoClient::getInstance()->listAdsOutOfCoin();
        return;
    }
    if (outOfCoinOffer->downloaded) {
        showOffer(outOfCoinOffer);
        return;
    }
    addBusyDialog();
    downloadAd(outOfCoinOffer);
}

void PlayScene::onListAdsCallback(engine::EventCustom* event) {
    const ValueMap& reply = replyMap(event);
    const Value* ads = replyCode(event) == kReplyOk ? findValue(reply, "ads") : nullptr;
    if (!ads || ads->getType() != Value::Type::MAP || !findValue(ads->asValueMap(), "click")) {
        showOutofCoinDlg(engine::NotificationPayload());
        return;
    }
    auto* offer = new Ads();
    offer->readEntry(ads->asValueMap());
    // The out-of-coins offer runs no countdown, whatever the entry says.
    offer->countdown = false;
    offer->countdownLeftTime = 0;
    offer->displayTime = kDisplayOutOfCoins;
    engine::safeRelease(outOfCoinOffer);
    outOfCoinOffer = offer;
    downloadAd(offer);
}

void PlayScene::downloadAd(Ads* offer) {
    // The folder is made when missing and searched after every other path.
    if (OfferPictures::prepareFolder().empty()) {
        showOutofCoinDlg(engine::NotificationPayload());
        return;
    }
    if (OfferPictures::isStored(*offer)) {
        onAdDownloadSuccess(offer, OfferPictures::pathOf(*offer));
        return;
    }
    std::weak_ptr<const int> alive = liveness;
    OfferPictures::download(*offer, [this, alive](OfferPictures::Result result, const std::string& path) {
        if (!alive.expired()) {
            onAdDownloaded(result, path);
        }
    });
}

void PlayScene::onAdDownloaded(OfferPictures::Result result, const std::string& path) {
    if (result == OfferPictures::Result::STORED && outOfCoinOffer) {
        onAdDownloadSuccess(outOfCoinOffer, path);
        return;
    }
    if (outOfCoinOffer) {
        outOfCoinOffer->downloaded = false;
    }
    showOutofCoinDlg(engine::NotificationPayload());
}

void PlayScene::onAdDownloadSuccess(Ads* offer, const std::string& path) {
    OfferPictures::adopt(*offer, path);
    hideBusyDialog();
    showOffer(offer);
}

void PlayScene::showOffer(Ads* offer) {
    if (AdLayer* dialog = AdLayer::create(offer)) {
        addChild(dialog, OFFER_Z);
        return;
    }
    // A stored picture that cannot be shown is fetched again next time; the
    // player still has a way to coins now.
    engine::log("play", "the out-of-coins offer's picture %s cannot be shown", offer->fileName.c_str());
    OfferPictures::forget(*offer);
    showOutofCoinDlg(engine::NotificationPayload());
}

void PlayScene::showOutofCoinDlg(const engine::NotificationPayload&) {
    hideBusyDialog();
    if (!addDialog(OutofCoinDlg::create())) {
        engine::log("play", "the out-of-coins dialog could not be built");
    }
}

} // namespace slots_kelvo
