// The lobby's openers of features from other units. Those whose feature is
// not in the game yet log one line and open nothing.
#include "lobby/LobbyExtras.h"

#include "app/DialogLayer.h"
#include "app/FriendsScreens.h"
#include "app/ShellScreens.h"
#include "dialogs/AdLayer.h"
#include "dialogs/CoinShop.h"
#include "dialogs/FacebookTipDlg.h"
#include "dialogs/FreeCoinDlg.h"
#include "dialogs/RateDlg.h"
#include "dialogs/SingleItemBuyLayer.h"
#include "dialogs/SpellShop.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyHouseAds.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "server/AdsDisplayTime.h"
#include "server/SlotsKelvoClient.h"

namespace slots_kelvo {

namespace {

// The one-item purchase shows only its spinner and result, under every other dialog.
constexpr int kSingleItemZ = 0;

bool notInTheGame(const char* what) {
    engine::log("lobby", "%s is not in the game yet: it cannot be opened", what);
    return false;
}

} // namespace

LobbyExtras& LobbyExtras::get() {
    static LobbyExtras extras = standard();
    return extras;
}

LobbyExtras LobbyExtras::standard() {
    LobbyExtras extras;
    extras.openCoinShop = [](LobbyScene* scene, const std::string& source) {
        return scene->addDialog(CoinShop::create(source.c_str()));
    };
    extras.openSpellShop = [](LobbyScene* scene, const std::string& source, int tab) {
        return scene->addDialog(SpellShop::create(source.c_str(), tab));
    };
    extras.openSettings = [](LobbyMainLayer*) { return notInTheGame("the settings dialog (SettingsDlg)"); };
    extras.openDailyBonus = [](LobbyScene*, int) { return notInTheGame("the daily bonus (DailyBonus)"); };
    extras.openSocialTip = [](LobbyScene* scene, bool afterGifts) {
        return scene->addDialog(FacebookTipDlg::create(afterGifts));
    };
    extras.openGifts = [](LobbyScene* scene) {
        const FriendsScreens& friends = friendsScreens();
        if (!friends.giftsDialog) {
            return notInTheGame("the gifts dialog (GiftLayer)");
        }
        return scene->addDialog(friends.giftsDialog(false), LobbyScene::DIALOG_Z, LobbyScene::GIFTS_DIALOG_TAG);
    };
    extras.openLeaderboard = [](LobbyMainLayer* layer) {
        const FriendsScreens& friends = friendsScreens();
        if (!friends.leaderboard) {
            return notInTheGame("the leaderboard (Leadboard)");
        }
        DialogLayer* dialog = friends.leaderboard();
        if (dialog) {
            layer->addChild(dialog, LobbyMainLayer::DIALOG_Z);
        }
        return dialog != nullptr;
    };
    extras.openTournaments = [] {
        const auto& factory = shellScreens().tournamentScene;
        engine::Scene* tournaments = factory ? factory(true, 0) : nullptr;
        if (!tournaments) {
            return notInTheGame("the tournament scene (LiveLayer)");
        }
        engine::Director::getInstance()->pushScene(tournaments);
        return true;
    };
    extras.openCollectWheel = [] { return notInTheGame("the collect wheel (MegaWheel)"); };
    extras.openFreeCoinResult = [](LobbyScene* scene, const char* picture) {
        return scene->addDialog(FreeCoinDlg::create(picture));
    };
    extras.openRateUs = [](LobbyScene* scene) { return scene->addDialog(RateDlg::create()); };
    extras.openSopInfo = [](LobbyScene*) { return notInTheGame("the high-roller information (SopLayer)"); };
    extras.openSingleItemBuy = [](LobbyScene* scene, ShopItem* item) {
        return item && scene->addDialog(SingleItemBuyLayer::create(item), kSingleItemZ);
    };
    extras.requestAds = [](LobbyScene*, int displayTime) {
        SlotsKelvoClient::getInstance()->listAds(static_cast<_AdsDisplayTime>(displayTime));
    };
    extras.onAdsListed = [](LobbyScene* scene, engine::EventCustom*) {
        engine::log("lobby", "house ads are not in the game yet: the lobby shows none");
        scene->onLobbyLoadingEnd();
    };
    extras.showNextAd = [](LobbyScene*) { return false; };
    extras.showAd = [](LobbyScene* scene, Ads* ad) {
        return ad && scene->addDialog(AdLayer::create(ad), LobbyHouseAds::OFFER_Z);
    };
    extras.showOnsaleBanner = [](LobbyMainLayer*, Ads*) { notInTheGame("the on-sale banner"); };
    extras.onsaleBannerResumed = [](LobbyMainLayer*, int) {};
    extras.flyBindingCoins = [](LobbyMainLayer*) {
        return notInTheGame("the coin flight (SymbolLineLayer::startParticleAnimation)");
    };
    return extras;
}

} // namespace slots_kelvo
