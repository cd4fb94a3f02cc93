#pragma once

#include "dialogs/PayDialogLayer.h"
#include "engine/base/Vector.h"

namespace slots_kelvo {

class CoinShopItem;
class ShopItem;

// The coin store: the server's coin packages as rows (the third one
// selected at first), Buy for the selected row, and free coins for a
// rewarded video. Opened on "MSG_SHOW_COINSHOP" at z 16; posts
// "MSG_SHOW_NEXT_ADS" whenever it leaves the scene.
class CoinShop : public PayDialogLayer {
public:
    // Row 2, the third, is selected when the store opens.
    static constexpr size_t FIRST_SELECTED_ROW = 2;

    // An autoreleased store that asks the server for its packages, with
    // `from` (the opener: "lobby", "playscene", "outofcoin",
    // "outofcoin_ads", "ads") in the analytics; null when it cannot be made.
    static CoinShop* create(const char* from);
    ~CoinShop() override;

    using PayDialogLayer::init;
    // The spinner over a hidden background until the packages arrive.
    bool init() override;
    void onExit() override;
    void onPayResult(PAYCODE code) override;
    // Builds the rows and buttons from the packages.
    virtual void initUi();

    // "listShopCoinCB" with code 200: the packages; the store is built once.
    void onShopDataReceived(const ValueMap& reply);
    // Exactly `row` is selected.
    void onItemClicked(CoinShopItem* row);
    // Buys the first selected row, if any.
    void onBuy();
    // A rewarded video for "coinshop", then the store closes.
    void onFreeCoins();

    bool isFirstPurchase() const { return firstPurchase; }
    const engine::Vector<CoinShopItem*>& getRows() const { return rows; }

private:
    CoinShop();

    bool firstPurchase = false;
    bool uiBuilt = false;
    engine::Vector<ShopItem*> packages;
    engine::Vector<CoinShopItem*> rows;
};

} // namespace slots_kelvo
