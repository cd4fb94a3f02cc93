/*
 * Runs the coin store in two stages. init() shows the spinner and asks for the list; the reply
 * fills packages, and only then does initUi() build rows and buttons from them. The rows act as
 * one radio group: a press goes through onItemClicked(), and onBuy() reads the marks to find what
 * to purchase. The outcome comes back in onPayResult(), and onExit() posts the message for the
 * next offer however the store was closed.
 */
#include "dialogs/CoinShop.h"

#include "app/platform/FreeCoinClient.h"
#include "dialogs/CoinShopItem.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "server/SlotsKelvoClient.h"
#include "state/ShopItem.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

const char* const kNormalBackground = "bg_coins_store_normal.png";
const char* const kFirstPurchaseBackground = "bg_coins_store_firstpurchase.png";
// Where the first row's middle lies below the background's top.
constexpr float kRowsBelowTop = 368;
constexpr float kFirstPurchaseRowsBelowTop = 420;
constexpr float kRowPitch = 86;
// The close button's centre in from the background's top-right corner.
constexpr float kCloseInsetX = 65;
constexpr float kCloseInsetY = 125;
constexpr float kButtonsY = 170;
constexpr float kFirstPurchaseButtonsY = 120;
// The space between Buy and free coins, each side of the centre.
constexpr float kButtonGap = 20;

// A picture that cannot be loaded leaves the item's present one for that state.
void reskin(engine::MenuItemImage* item, const char* normal, const char* pressed) {
    if (engine::Sprite* image = engine::Sprite::create(normal)) {
        item->setNormalImage(image);
    }
    if (engine::Sprite* image = engine::Sprite::create(pressed)) {
        item->setSelectedImage(image);
    }
}

} // namespace

CoinShop* CoinShop::create(const char* from) {
    auto* shop = new CoinShop();
    return opened(shop, shop->init(), "show_coin_shop", from);
}

CoinShop::CoinShop() {
    // Registered before init() sends the request, so no reply can come before there is a listener.
    listenForList("listShopCoinCB", [this](const ValueMap& reply) { onShopDataReceived(reply); });
}

CoinShop::~CoinShop() {
    // Rows go first because each holds a bare pointer to a ShopItem that packages keeps alive.
    rows.clear();
    packages.clear();
}

bool CoinShop::init() {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    showLoading(true);
    SlotsKelvoClient::getInstance()->listShopCoin();
    return true;
}

void CoinShop::onShopDataReceived(const ValueMap& reply) {
    // A second reply must stop here: clearing packages would pull the items from under the rows on
    // screen, and initUi() would add a second set of rows.
    if (uiBuilt) {
        return;
    }
    packages.clear();
    if (findValue(reply, "shopFirst")) {
        firstPurchase = valueForKey(reply, "shopFirst").asBool();
    }
    for (const Value& entry : valueForKey(reply, "shopCoin").asValueVector()) {
        if (entry.getType() != Value::Type::MAP) {
            continue;
        }
        ShopItem* package = SlotsController::getInstance()->parseShopItem(entry.asValueMap());
        // The vector holds its own reference, so the one that came with the parsed item is given
        // up.
        packages.pushBack(package);
        package->release();
    }
    initUi();
}

void CoinShop::initUi() {
    uiBuilt = true;
    holdShopSheet();
    background->setTexture(firstPurchase ? kFirstPurchaseBackground : kNormalBackground);
    const engine::Size size = background->getContentSize();

    // Measured to a row's middle, to match the 0.5 vertical anchor below. In the normal look row 2
    // sits 368 + 2 * 86 = 540 below the top.
    const float top = size.height - (firstPurchase ? kFirstPurchaseRowsBelowTop : kRowsBelowTop);
    for (size_t i = 0; i < packages.size(); ++i) {
        CoinShopItem* row = CoinShopItem::create(this, packages.at(i), size.width);
        if (!row) {
            // Place and first selection go by the package's index, so a row that fails leaves a
            // gap.
            continue;
        }
        row->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->setPosition(0, top - kRowPitch * static_cast<float>(i));
        row->setItemSelected(i == FIRST_SELECTED_ROW);
        menu->addChild(row);
        rows.pushBack(row);
    }

    if (closeItem) {
        reskin(closeItem, "bt_coin_store_close_nor.png", "bt_coin_store_close_hl.png");
        closeItem->setPosition(size.width - kCloseInsetX, size.height - kCloseInsetY);
    }

    const float buttonsY = firstPurchase ? kFirstPurchaseButtonsY : kButtonsY;
    auto* buy = engine::MenuItemImage::create("bt_coins_store_buy_nor.png", "bt_coins_store_buy_hl.png",
                                              [this](engine::Ref*) { onBuy(); });
    if (buy) {
        // A button 200 wide is centred 100 + 20 = 120 left of the middle, which keeps its inner
        // edge 20 away from it.
        buy->setPosition(size.width / 2 - (buy->getContentSize().width / 2 + kButtonGap), buttonsY);
        menu->addChild(buy);
    }
    auto* freeCoins = engine::MenuItemImage::create("bt_store_freecoins_nor.png", "bt_store_freecoins_hl.png",
                                                    [this](engine::Ref*) { onFreeCoins(); });
    if (freeCoins) {
        freeCoins->setPosition(size.width / 2 + (freeCoins->getContentSize().width / 2 + kButtonGap), buttonsY);
        menu->addChild(freeCoins);
    }
    showDlg(true);
}

void CoinShop::onItemClicked(CoinShopItem* pressed) {
    for (CoinShopItem* row : rows) {
        row->setItemSelected(row == pressed);
    }
}

void CoinShop::onBuy() {
    for (CoinShopItem* row : rows) {
        if (row->isItemSelected()) {
            showLoading(true);
            purchase(row->getPackage());
            // One press starts one purchase at most; with no row selected nothing happens.
            return;
        }
    }
}

void CoinShop::onFreeCoins() {
    FreeCoinClient::getInstance()->showAds("coinshop");
    exit(true);
}

void CoinShop::onPayResult(PAYCODE code) {
    later([this, code] {
        // Cancelling brings the store back with its selection kept; any other code shows a result
        // whose callback closes the store.
        if (code == PAY_CANCELLED) {
            showDlg(false);
            return;
        }
        showResultOnBackground(code, false, [this] { exit(true); });
    });
}

void CoinShop::onExit() {
    PayDialogLayer::onExit();
    engine::NotificationCenter::getInstance()->postNotification(MSG_SHOW_NEXT_ADS);
}

} // namespace slots_kelvo
