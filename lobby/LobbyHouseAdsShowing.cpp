// Showing the house-ad queue, and what follows it: the folder's clean-up and
// the daily bonus.
#include "lobby/LobbyHouseAds.h"

#include "dialogs/AdLayer.h"
#include "dialogs/DailyBonus.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/storage/FileUtils.h"
#include "state/Ads.h"
#include "state/Me.h"
#include "state/SlotsController.h"

#include <set>
#include <vector>

namespace slots_kelvo {

namespace {

const char* const kLogTag = "lobby";
const char* const kShowOnsaleAds = "MSG_SHOW_ONSALE_ADS";

} // namespace

DialogLayer* createHouseAdOffer(Ads* ad) { return ad ? AdLayer::create(ad) : nullptr; }

bool openDailyBonusDialog(engine::Node* scene, int day) {
    DailyBonus* dialog = DailyBonus::create(day);
    if (!dialog) {
        engine::log(kLogTag, "the daily bonus could not be built");
        return false;
    }
    scene->addChild(dialog, LobbyHouseAds::DIALOG_Z);
    return true;
}

void LobbyHouseAds::showAdIfNeed() {
    while (showIndex >= 0 && showIndex < static_cast<int>(ads.size())) {
        Ads* ad = ads.at(showIndex);
        ++showIndex;
        if (!ad->downloaded) {
            continue;
        }
        if (ad->countdown) {
            engine::NotificationCenter::getInstance()->postNotification(kShowOnsaleAds, ad);
        }
        // The offer posts "MSG_SHOW_NEXT_ADS" as it closes, which comes back
        // here; an offer that cannot be built must not hold up the rest.
        if (showAd(ad)) {
            return;
        }
    }
    removeAdsIfNeed();
    showIndex = -1;
    showDailyBonusIfDue();
}

bool LobbyHouseAds::showAd(Ads* ad) {
    DialogLayer* offer = ad && host.createOffer ? host.createOffer(ad) : nullptr;
    if (!offer) {
        return false;
    }
    host.scene->addChild(offer, OFFER_Z);
    return true;
}

void LobbyHouseAds::removeAdsIfNeed() {
    if (adsFolder.empty()) {
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> names = files->listFiles(adsFolder);
    if (names.size() <= FOLDER_KEEPS) {
        return;
    }
    // The banner and a later "MSG_SHOW_ADS" may still show these.
    std::set<std::string> shown;
    for (Ads* ad : ads) {
        if (ad->downloaded) {
            shown.insert(ad->fileName);
        }
    }
    for (const std::string& name : names) {
        if (shown.count(name) == 0) {
            files->removeFile(adsFolder + name);
        }
    }
}

void LobbyHouseAds::showDailyBonusIfDue() {
    // Every store that closes asks again; the player sees the bonus once.
    if (dailyBonusOpened) {
        return;
    }
    const Me* me = SlotsController::getInstance()->getMe();
    if (!me || me->dailyBonusCount == -1) {
        return;
    }
    dailyBonusOpened = host.openDailyBonus && host.openDailyBonus(host.scene, me->dailyBonusCount);
}

} // namespace slots_kelvo
