/*
 * Builds one row of the coin store from the first object of a package and works out the figures it
 * shows. The static helpers turn the raw count and percentage into displayable values, and init()
 * lays them out in the columns that fit the store's look. The row doesn't select itself: a press
 * is passed to the store, which calls setItemSelected() on its rows.
 */
#include "dialogs/CoinShopItem.h"

#include "core/Utils.h"
#include "dialogs/CoinShop.h"
#include "engine/base/CreateHelper.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/ShopItem.h"

#include <algorithm>
#include <climits>

namespace slots_kelvo {

namespace {

const char* const kCheckNormal = "bt_coins_store_check_nor.png";
const char* const kCheckSelected = "bt_coins_store_check_hl.png";
const char* const kWhiteFont = "ft_white.fnt";
const char* const kBonusFont = "ft_coinshop_free.fnt";

// x of each column, normal and first-purchase layouts.
struct Columns {
    // The check mark and the bonus are centred on their x; the coins, total and price start at
    // theirs.
    float check;
    float coins;
    float bonus;
    float total;
    float price;
};
constexpr Columns kNormalColumns{120, 160, 586, 826, 1170};
constexpr Columns kFirstPurchaseColumns{110, 150, 582, 826, 1170};

} // namespace

CoinShopItem* CoinShopItem::create(CoinShop* shop, ShopItem* item, float width) {
    auto* row = new CoinShopItem();
    return engine::autoreleasedOrNull(row, row->init(shop, item, width));
}

long long CoinShopItem::shownCoins(long long coins) { return std::max(0LL, coins); }

long long CoinShopItem::coinsWithBonus(long long coins, int extraPercentage) {
    const long long base = shownCoins(coins);
    if (extraPercentage <= 0) {
        return base;
    }
    long long bonus = 0;
    // Multiplying before dividing keeps small bonuses: 150 coins at 10 percent give 1500 / 100 =
    // 15, so 165 in all. A fraction of a coin is dropped, and an overflow in the product or the
    // sum gives LLONG_MAX instead of wrapping.
    if (__builtin_mul_overflow(base, static_cast<long long>(extraPercentage), &bonus)) {
        return LLONG_MAX;
    }
    long long total = 0;
    return __builtin_add_overflow(base, bonus / 100, &total) ? LLONG_MAX : total;
}

std::string CoinShopItem::bonusText(int extraPercentage) {
    return extraPercentage > 0 ? Utils::to_string(extraPercentage) + "%" : "--";
}

bool CoinShopItem::init(CoinShop* shop, ShopItem* item, float width) {
    // The callback keeps bare pointers to the store and the row, so the store must outlive its
    // rows' presses.
    if (!shop || !item || !initWithCallback([shop, this](engine::Ref*) { shop->onItemClicked(this); })) {
        return false;
    }
    package = item;
    setContentSize(engine::Size(width, ROW_HEIGHT));
    const Columns& x = shop->isFirstPurchase() ? kFirstPurchaseColumns : kNormalColumns;
    const float middle = ROW_HEIGHT / 2;
    const ShopObject* coins = item->objects.at(0);
    // A null first object still makes a row, reading "0", "--" and "0" before the price.
    const long long count = coins ? coins->objCount : 0;
    const int extra = coins ? coins->extraPercentage : 0;

    checkMark = engine::Sprite::create(kCheckNormal);
    if (checkMark) {
        checkMark->setPosition(x.check, middle);
        addChild(checkMark);
    }
    struct Column {
        const char* font;
        std::string text;
        float x;
        float anchorX;
    };
    const Column columns[] = {
        {kWhiteFont, Utils::toStringWithComma(shownCoins(count)), x.coins, 0},
        {kBonusFont, bonusText(extra), x.bonus, 0.5f},
        {kWhiteFont, Utils::toStringWithComma(coinsWithBonus(count, extra)), x.total, 0},
        {kWhiteFont, item->realPrice, x.price, 0},
    };
    for (const Column& column : columns) {
        if (engine::Label* label = engine::Label::createWithBMFont(column.font, column.text)) {
            label->setAnchorPoint(engine::Vec2(column.anchorX, 0.5f));
            label->setPosition(column.x, middle);
            addChild(label);
        }
    }
    return true;
}

void CoinShopItem::setItemSelected(bool selected) {
    if (checkMark) {
        checkMark->setTexture(selected ? kCheckSelected : kCheckNormal);
    }
    // Kept apart from the picture, so a row without a check mark can still be selected and bought.
    selectedFlag = selected;
}

} // namespace slots_kelvo
