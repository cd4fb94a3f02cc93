// The lobby's openers of features from other units. Those whose feature is
// not in the game yet log one line and open nothing.
#include "lobby/LobbyExtras.h"

#include "app/DialogLayer.h"
#include "app/FriendsScreens.h"
#include "app/ShellScreens.h"
#include "dialogs/CoinShop.h"
#include "dialogs/FacebookTipDlg.h"
#include "dialogs/FreeCoinDlg.h"
#include "dialogs/RateDlg.h"
#include "dialogs/SettingsDlg.h"
#include "dialogs/SingleItemBuyLayer.h"
#include "dialogs/SopLayer.h"
#include "dialogs/SpellShop.h"
#include "engine/base/Log.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyHouseAds.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyState.h"

namespace slots_kelvo {

namespace {

// The one-item purchase shows only its spinner and result, under every other dialog.
constexpr int kSingleItemZ = 0;

// The returned false goes straight on as the opener's own result, so an opener without its feature
// ends in one return statement.
bool notInTheGame(const char* what) {
    engine::log("lobby", "%s is not in the game yet: it cannot be opened", what);
    return false;
}

// The main layer's dialogs go on the layer itself.
bool addToLayer(LobbyMainLayer* layer, DialogLayer* dialog) {
    // A dialog that could not be created arrives as null: the layer stays as it was and the opener
    // reports false.
    if (dialog) {
        layer->addChild(dialog, LobbyMainLayer::DIALOG_Z);
    }
    return dialog != nullptr;
}

} // namespace

LobbyExtras& LobbyExtras::get() {
    // Built on the first call and kept for the process. Callers get a reference to the same
    // object, so an entry replaced through it stays replaced for later callers.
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
    extras.openSettings = [](LobbyMainLayer* layer) { return addToLayer(layer, SettingsDlg::create([] {})); };
    extras.openDailyBonus = [](LobbyScene* scene, int day) { return openDailyBonusDialog(scene, day); };
    extras.openSocialTip = [](LobbyScene* scene, bool afterGifts) {
        return scene->addDialog(FacebookTipDlg::create(afterGifts));
    };
    extras.openGifts = [](LobbyScene* scene) {
        const FriendsScreens& friends = friendsScreens();
        // The factory is tested before the call, so a game without the gifts dialog logs a line
        // and returns false.
        if (!friends.giftsDialog) {
            return notInTheGame("the gifts dialog (GiftLayer)");
        }
        // The dialog goes in under its own tag as well as a depth, which sets it apart from the
        // scene's other dialogs.
        return scene->addDialog(friends.giftsDialog(false), LobbyScene::DIALOG_Z, LobbyScene::GIFTS_DIALOG_TAG);
    };
    extras.openLeaderboard = [](LobbyMainLayer* layer) {
        const FriendsScreens& friends = friendsScreens();
        if (!friends.leaderboard) {
            return notInTheGame("the leaderboard (Leadboard)");
        }
        return addToLayer(layer, friends.leaderboard());
    };
    extras.openTournaments = [] {
        const auto& factory = shellScreens().tournamentScene;
        // An unset factory and a factory that returns null end in the same branch below, so
        // pushScene is not reached without a scene.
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
    extras.openSopInfo = [](LobbyScene* scene) { return scene->addDialog(SopLayer::create()); };
    extras.openSingleItemBuy = [](LobbyScene* scene, ShopItem* item) {
        // The item is tested first: with a null item the && stops there, no purchase layer is
        // created and the result is false.
        return item && scene->addDialog(SingleItemBuyLayer::create(item), kSingleItemZ);
    };
    extras.flyBindingCoins = [](LobbyMainLayer* layer) {
        const auto& fly = shellScreens().coinFlight;
        if (!fly) {
            return notInTheGame("the coin flight (SymbolLineLayer::startParticleAnimation)");
        }
        // The button is null when makeButton could not create it; the flight takes its start from
        // the button's position, so it is given up.
        if (!layer->socialItem) {
            engine::log("lobby", "no social button for the coins to fly from");
            return false;
        }
        const engine::Size button = layer->socialItem->getContentSize();
        // The end point is shared state that buildTopBar writes during the layer's init, so the
        // flight needs a layer whose init has run.
        fly(layer, layer->socialItem->getPosition() + engine::Vec2(button.width / 2, button.height / 2),
            LobbyState::coinFlyTarget);
        return true;
    };
    return extras;
}

} // namespace slots_kelvo
