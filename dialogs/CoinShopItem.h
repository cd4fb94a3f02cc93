#pragma once

#include "engine/menu/MenuItem.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class CoinShop;
class ShopItem;

// One row of the coin store: a check mark, the coins, the bonus percentage
// ("--" without one), the coins with the bonus and the price. Pressing it
// selects it in its store.
class CoinShopItem : public engine::MenuItem {
public:
    static constexpr float ROW_HEIGHT = 85;

    // An autoreleased row of `item` (borrowed: the store holds it), `width`
    // wide, laid out for the store's first-purchase look or the normal one;
    // null when it cannot be made.
    static CoinShopItem* create(CoinShop* shop, ShopItem* item, float width);
    ~CoinShopItem() override = default;

    using engine::MenuItem::init;
    virtual bool init(CoinShop* shop, ShopItem* item, float width);

    void setItemSelected(bool selected);
    bool isItemSelected() const { return selectedFlag; }
    ShopItem* getPackage() const { return package; }

    // The coins and the coins with the bonus as the row writes them: never
    // below 0, stopping at the top of the range.
    static long long shownCoins(long long coins);
    static long long coinsWithBonus(long long coins, int extraPercentage);
    // "20%", or "--" without a bonus.
    static std::string bonusText(int extraPercentage);

private:
    CoinShopItem() = default;

    ShopItem* package = nullptr;
    engine::Sprite* checkMark = nullptr;
    bool selectedFlag = false;
};

} // namespace slots_kelvo
