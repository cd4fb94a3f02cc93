// The lobby's openers of features from other units. Those whose feature is
// not in the game yet log one line and open nothing.
#include "lobby/LobbyExtras.h"

#include "app/ShellScreens.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyScene.h"
#include "server/AdsDisplayTime.h"
#include "server/SlotsKelvoClient.h"

namespace slots_kelvo {

namespace {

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
    extras.openCoinShop = [](LobbyScene*, const std::string&) { return notInTheGame("the coin shop (CoinShop)"); };
    extras.openSpellShop = [](LobbyScene*, const std::string&, int) {
        return notInTheGame("the spell shop (SpellShop)");
    };
    extras.openSettings = [](LobbyMainLayer*) { return notInTheGame("the settings dialog (SettingsDlg)"); };
    extras.openDailyBonus = [](LobbyScene*, int) { return notInTheGame("the daily bonus (DailyBonus)"); };
    extras.openSocialTip = [](LobbyScene*, bool) { return notInTheGame("the social-connect tip (FacebookTipDlg)"); };
    extras.openGifts = [](LobbyScene*) { return notInTheGame("the gifts dialog (GiftLayer)"); };
    extras.openLeaderboard = [](LobbyMainLayer*) { return notInTheGame("the leaderboard (Leadboard)"); };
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
    extras.openFreeCoinResult = [](LobbyScene*, const char* picture) {
        engine::log("lobby", "the free-coin result dialog (FreeCoinDlg) is not in the game yet: \"%s\" is not shown",
                    picture);
        return false;
    };
    extras.openRateUs = [](LobbyScene*) { return notInTheGame("the rate-us dialog (RateDlg)"); };
    extras.openSopInfo = [](LobbyScene*) { return notInTheGame("the high-roller information (SopLayer)"); };
    extras.openSingleItemBuy = [](LobbyScene*, ShopItem*) {
        return notInTheGame("the single-item purchase (SingleItemBuyLayer)");
    };
    extras.requestAds = [](LobbyScene*, int displayTime) {
        SlotsKelvoClient::getInstance()->listAds(static_cast<_AdsDisplayTime>(displayTime));
    };
    extras.onAdsListed = [](LobbyScene* scene, engine::EventCustom*) {
        engine::log("lobby", "house ads are not in the game yet: the lobby shows none");
        scene->onLobbyLoadingEnd();
    };
    extras.showNextAd = [](LobbyScene*) { return false; };
    extras.showAd = [](LobbyScene*, Ads*) { return notInTheGame("the house-ad offer (AdLayer)"); };
    extras.showOnsaleBanner = [](LobbyMainLayer*, Ads*) { notInTheGame("the on-sale banner"); };
    extras.onsaleBannerResumed = [](LobbyMainLayer*, int) {};
    extras.flyBindingCoins = [](LobbyMainLayer*) {
        return notInTheGame("the coin flight (SymbolLineLayer::startParticleAnimation)");
    };
    return extras;
}

} // namespace slots_kelvo
