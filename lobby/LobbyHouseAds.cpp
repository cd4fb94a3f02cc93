/*
 * Carries the house ads from the request to the end of the loading. loadAds settles the display
 * time and the folder and asks the server; the reply refills the queue, and downloadNextAd and
 * onAdDownloaded then call each other until downloadIndex passes the end. A missing folder, a
 * failed reply and a finished queue all lead to endLoading, so the host is told in each case.
 */
#include "lobby/LobbyHouseAds.h"

#include "app/platform/UmengClient.h"
#include "core/Utils.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationPayload.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/Ads.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

constexpr int kReplyOk = 200;
const char* const kDownloadEvent = "download_ad";
const char* const kDownloadTimeEvent = "download_ad_time";

} // namespace

LobbyHouseAds::LobbyHouseAds(Host host) : host(std::move(host)) {}

// Defaulted here, where state/Ads.h is included; the header only forward-declares the record its
// queue holds.
LobbyHouseAds::~LobbyHouseAds() = default;

void LobbyHouseAds::loadAds(const engine::NotificationPayload& displayTime) {
    if (displayTime.isInt()) {
        adsDisplayTime = displayTime.asInt();
    } else {
        // Without an integer the lobby's entry value decides: -1 means launch, another value means
        // back from a machine.
        adsDisplayTime = host.entryValue == -1 ? ADS_DISPLAY_AT_LAUNCH : ADS_DISPLAY_BACK_FROM_THEME;
    }
    if (!createAdsDirectoryIfNeed()) {
        endLoading();
        return;
    }
    SlotsKelvoClient::getInstance()->listAds(static_cast<_AdsDisplayTime>(adsDisplayTime));
}

bool LobbyHouseAds::createAdsDirectoryIfNeed() {
    // The folder is prepared once and its path kept. A failed attempt leaves the path empty, so
    // the next loadAds tries again.
    if (adsFolder.empty()) {
        adsFolder = OfferPictures::prepareFolder();
    }
    return !adsFolder.empty();
}

void LobbyHouseAds::onListAdsCallback(engine::EventCustom* event) {
    ads.clear();
    // Raised before the reply is checked, so even a failed reply cuts off the callbacks of
    // pictures asked for under the previous list.
    ++queueGeneration;
    downloadIndex = 0;
    showIndex = 0;
    auto* response = static_cast<SlotsKelvoResponse*>(event->getUserData());
    if (!response || valueForKey(response->result, "code").asInt() != kReplyOk) {
        endLoading();
        return;
    }
    for (const Value& entry : valueForKey(response->result, "ads").asValueVector()) {
        auto* ad = new Ads();
        ad->readEntry(entry.asValueMap());
        ads.pushBack(ad);
        // Drops the reference from new; the one taken by the queue remains and keeps the record
        // alive.
        ad->release();
    }
    downloadNextAd();
}

void LobbyHouseAds::downloadNextAd() {
    // With three ads of which the first two are stored, the loop takes 0 and 1 on the spot, asks
    // for 2 and returns. The reply moves the index to 3, and the next call ends the loading.
    while (downloadIndex < static_cast<int>(ads.size())) {
        Ads* ad = ads.at(downloadIndex);
        if (OfferPictures::isStored(*ad)) {
            onAdDownloadSuccess(ad, OfferPictures::pathOf(*ad));
            ++downloadIndex;
            continue;
        }
        std::weak_ptr<const int> alive = liveness;
        const int generation = queueGeneration;
        // The queue may be started over before the picture arrives; the
        // callback's own reference keeps the record it was asked for.
        ad->retain();
        OfferPictures::download(*ad, [this, alive, generation, ad](OfferPictures::Result result,
                                                                   const std::string& path) {
            // The lifetime test must stand first: queueGeneration is a member and may be read only
            // while this object exists.
            if (!alive.expired() && generation == queueGeneration) {
                onAdDownloaded(ad, result, path);
            }
            ad->release();
        });
        downloadStartTime = Utils::nowInMilli();
        UmengClient::event(kDownloadEvent, "start");
        return;
    }
    endLoading();
}

void LobbyHouseAds::onAdDownloaded(Ads* ad, OfferPictures::Result result, const std::string& path) {
    // Moves on whatever the result, so a picture that failed is not asked for again and cannot
    // stall the queue.
    ++downloadIndex;
    switch (result) {
    case OfferPictures::Result::STORED:
        onAdDownloadSuccess(ad, path);
        UmengClient::event(kDownloadEvent, "success");
        // The clock wraps: the difference is taken modulo 2^32.
        UmengClient::event(kDownloadTimeEvent,
                           Utils::to_string(static_cast<unsigned int>(Utils::nowInMilli()) -
                                            static_cast<unsigned int>(downloadStartTime)));
        break;
    case OfferPictures::Result::NOT_WRITTEN:
        // showAdIfNeed skips records without this mark, so an ad with no picture is not offered.
        ad->downloaded = false;
        UmengClient::event(kDownloadEvent, "createfile_failed");
        break;
    case OfferPictures::Result::NOT_DOWNLOADED:
        ad->downloaded = false;
        UmengClient::event(kDownloadEvent, "failed");
        break;
    }
    downloadNextAd();
}

void LobbyHouseAds::onAdDownloadSuccess(Ads* ad, const std::string& path) {
    OfferPictures::adopt(*ad, path);
    ad->displayTime = adsDisplayTime;
}

void LobbyHouseAds::endLoading() {
    if (host.loadingEnded) {
        host.loadingEnded();
    }
}

} // namespace slots_kelvo
