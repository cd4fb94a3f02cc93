#pragma once

#include <functional>
#include <string>

namespace slots_kelvo {

class LobbyMainLayer;
class LobbyScene;
class ShopItem;

// What the lobby opens of the features that live in other units: the
// stores, the settings, the daily bonus, the high-roller information, the
// social-connect tip, the gifts, the leaderboard, the tournaments, the
// collect wheel and the coin flight. Each opener adds the
// feature where the lobby wants it and says whether it did; one whose
// feature is not in the game logs one line and shows nothing, and the lobby
// goes on without it. Tests may replace an entry. Engine thread only.
struct LobbyExtras {
    // CoinShop::create(source) on the scene at z 16.
    std::function<bool(LobbyScene* scene, const std::string& source)> openCoinShop;
    // SpellShop::create(source, tab) on the scene at z 16.
    std::function<bool(LobbyScene* scene, const std::string& source, int tab)> openSpellShop;
    // SettingsDlg::create with an empty callback on the layer at z 16.
    std::function<bool(LobbyMainLayer* layer)> openSettings;
    // DailyBonus::create(day) on the scene at z 16.
    std::function<bool(LobbyScene* scene, int day)> openDailyBonus;
    // FacebookTipDlg::create(afterGifts) on the scene at z 16; the tip made
    // without afterGifts posts "MSG_LOAD_ADS" when it closes.
    std::function<bool(LobbyScene* scene, bool afterGifts)> openSocialTip;
    // GiftLayer::create(false) on the scene at z 16 with LobbyScene::GIFTS_DIALOG_TAG.
    std::function<bool(LobbyScene* scene)> openGifts;
    // Leadboard::create() on the layer at z 16.
    std::function<bool(LobbyMainLayer* layer)> openLeaderboard;
    // Pushes the tournament scene's room list over the lobby
    // (ShellScreens::tournamentScene with pushed true and page 0).
    std::function<bool()> openTournaments;
    // Pushes MegaWheel::createScene() over the lobby.
    std::function<bool()> openCollectWheel;
    // FreeCoinDlg::create(picture) on the scene at z 16.
    std::function<bool(LobbyScene* scene, const char* picture)> openFreeCoinResult;
    // RateDlg::create() on the scene at z 16.
    std::function<bool(LobbyScene* scene)> openRateUs;
    // SopLayer::create() on the scene at z 16.
    std::function<bool(LobbyScene* scene)> openSopInfo;
    // SingleItemBuyLayer::create(item) on the scene at z 0.
    std::function<bool(LobbyScene* scene, ShopItem* item)> openSingleItemBuy;

    // The lobby's coin flight (ShellScreens::coinFlight) inside the layer,
    // from the social button's position plus half its size to
    // LobbyState::coinFlyTarget at the coin counter.
    std::function<bool(LobbyMainLayer* layer)> flyBindingCoins;

    // The process's one set, filled with the game's own openers at first use.
    static LobbyExtras& get();
    // The game's own openers.
    static LobbyExtras standard();
};

} // namespace slots_kelvo
