#pragma once

#include "app/OfferPictures.h"
#include "engine/base/Vector.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class EventCustom;
class Node;
class NotificationPayload;
} // namespace engine

namespace slots_kelvo {

class Ads;
class DialogLayer;

// The offer dialog of one house ad: AdLayer::create. It posts
// "MSG_SHOW_NEXT_ADS" when the player closes it. Null when it cannot be built.
DialogLayer* createHouseAdOffer(Ads* ad);
// Opens DailyBonus::create(day) over `scene` at LobbyHouseAds::DIALOG_Z;
// false, logged, when it cannot be built.
bool openDailyBonusDialog(engine::Node* scene, int day);

// The lobby's house ads, one set per arrival. It asks the game server for the
// ads, keeps them in a queue (which holds one reference to each record; the
// offer dialogs and the on-sale banner borrow or retain them), fetches their
// pictures one after another into the offer-picture folder (OfferPictures),
// and, once the arrival sequence has ended, shows the ads whose pictures are
// stored one offer dialog at a time. When the queue is done it trims the
// folder and opens the daily bonus when one is due, at most once per arrival.
//
// The lobby scene owns it and forwards to it:
//   "MSG_LOAD_ADS", and the arrival's ads step        -> loadAds
//   "listAdsCB"                                         -> onListAdsCallback
//   "MSG_SHOW_NEXT_ADS", and the end of the arrival    -> showAdIfNeed
//   "MSG_SHOW_ADS" (the on-sale banner's tap)          -> showAd
// It posts "MSG_SHOW_ONSALE_ADS" with the record just before it opens the
// offer of an ad that runs a countdown. Engine thread only.
class LobbyHouseAds {
public:
    static constexpr int DIALOG_Z = 16;
    static constexpr int OFFER_Z = 17;
    // Pictures the folder may hold before the clean-up trims it.
    static constexpr size_t FOLDER_KEEPS = 12;

    struct Host {
        // Where the dialogs go: the lobby scene, which outlives this object.
        engine::Node* scene = nullptr;
        // The lobby's entry value: -1 on the first lobby after start-up.
        int entryValue = -1;
        // The end of the arrival's loading (LobbyScene::onLobbyLoadingEnd):
        // after the last picture was tried, or at once when there is nothing
        // to fetch or the request failed.
        std::function<void()> loadingEnded;
        std::function<DialogLayer*(Ads*)> createOffer = createHouseAdOffer;
        // Shows the daily bonus of `day` over `scene`; false when it could not.
        std::function<bool(engine::Node* scene, int day)> openDailyBonus = openDailyBonusDialog;
    };

    explicit LobbyHouseAds(Host host);
    ~LobbyHouseAds();
    LobbyHouseAds(const LobbyHouseAds&) = delete;
    LobbyHouseAds& operator=(const LobbyHouseAds&) = delete;

    // Asks the server for the house ads. `displayTime` is an integer
    // `_AdsDisplayTime`; without one the arrival decides: at launch on the
    // first lobby, back from a machine otherwise. When the picture folder
    // cannot be made nothing is asked and the loading ends at once.
    void loadAds(const engine::NotificationPayload& displayTime);
    // The server's list: starts the queue over and fetches its pictures;
    // another code than 200 ends the loading with an empty queue.
    void onListAdsCallback(engine::EventCustom* event);
    // Opens the next ad whose picture is stored (skipping the others and
    // those whose offer cannot be built); when none is left, trims the
    // folder and opens the daily bonus when due and not yet opened.
    void showAdIfNeed();
    // Opens the offer dialog of `ad` at OFFER_Z; false when none was built.
    bool showAd(Ads* ad);

    // The picture folder once made for this arrival; empty before.
    const std::string& getAdsFolder() const { return adsFolder; }
    const engine::Vector<Ads*>& getAds() const { return ads; }
    // The next ad to show; -1 once the queue is done.
    int getShowIndex() const { return showIndex; }
    // The `_AdsDisplayTime` of the last request; -1 before the first.
    int getAdsDisplayTime() const { return adsDisplayTime; }

private:
    bool createAdsDirectoryIfNeed();
    // Walks the queue from `downloadIndex`: stored pictures are taken as
    // they are, the first missing one is fetched; past the end the loading ends.
    void downloadNextAd();
    void onAdDownloaded(Ads* ad, OfferPictures::Result result, const std::string& path);
    void onAdDownloadSuccess(Ads* ad, const std::string& path);
    void endLoading();
    // Deletes the folder's files when it holds more than FOLDER_KEEPS,
    // except the pictures of records marked downloaded.
    void removeAdsIfNeed();
    void showDailyBonusIfDue();

    Host host;
    engine::Vector<Ads*> ads;
    int downloadIndex = 0;
    int showIndex = 0;
    int adsDisplayTime = -1;
    // The millisecond clock when the picture in flight was asked for.
    int downloadStartTime = 0;
    std::string adsFolder;
    bool dailyBonusOpened = false;
    // Which list the pictures in flight belong to: a reply for an older list
    // is not taken for one of the new list.
    int queueGeneration = 0;
    // Expires with this object: a download that ends later reaches nothing.
    std::shared_ptr<const int> liveness = std::make_shared<const int>(0);
};

} // namespace slots_kelvo
