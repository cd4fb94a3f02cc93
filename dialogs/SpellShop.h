#pragma once

#include "dialogs/PayDialogLayer.h"
#include "engine/base/Vector.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class ShopItem;

// The spell store: one tab per spell (bomb, wild, boost x5), each showing
// exactly its own packages side by side, smallest count first, the third
// marked as the hot offer, with the price and, during a sale, the former
// one struck through. Pressing a package buys it. Opened on
// "MSG_SHOW_SPELLSHOP" at z 16; posts "MSG_SHOW_NEXT_ADS" whenever it leaves
// the scene.
class SpellShop : public PayDialogLayer {
public:
    // Children of a package button.
    static constexpr int ICON_TAG = 100004;
    static constexpr int COUNT_TAG = 100005;
    static constexpr int PRICE_TAG = 100006;
    static constexpr int FORMER_PRICE_TAG = 100007;
    // The shown tab stands in front of the other two.
    static constexpr int SHOWN_TAB_Z = 3;
    static constexpr int OTHER_TAB_Z = 2;
    // The package on the hot picture, with the hot mark.
    static constexpr size_t HOT_PACKAGE = 2;

    // An autoreleased store that asks the server for its packages and opens
    // on the tab of `objType` (10009 wild, 10004 boost x5, anything else
    // bomb), with `from` (the opener) in the analytics; null when it cannot
    // be made.
    static SpellShop* create(const char* from, int objType);
    ~SpellShop() override;

    void onExit() override;
    void onPayResult(PAYCODE code) override;
    using PayDialogLayer::init;
    virtual bool init(int objType);

    // "listShopSpellCB" with code 200: the packages; the store is built once.
    void onShopDataReceived(const ValueMap& reply);
    void initUi();
    // A tab shows its spell; anything else (the close button) closes the store.
    void btnCallback(engine::Ref* sender);
    // Builds the package buttons of spell `objType` on `page`, in place of
    // the ones shown before.
    void updateShopItems(engine::Node* page, int objType);
    // Smaller count of the first object first.
    static bool sort(ShopItem* a, ShopItem* b);

    // The price texts of the store: the server's number in the default
    // stream format (1.99 stays 1.99, 2.0 becomes 2).
    static std::string priceText(double price);

    int getShownTab() const { return shownTab; }
    const engine::Vector<engine::MenuItem*>& getPackageButtons() const { return packageButtons; }
    engine::Sprite* getPage() const { return page; }
    engine::MenuItemImage* getTab(int objType) const;

private:
    SpellShop();

    void buildTabs();
    // The tab of `objType` selected, its page and its packages.
    void showTab(int objType);
    void addPackageButton(engine::Menu* holder, ShopItem* package, size_t index, engine::Vec2 at);

    engine::Vector<engine::MenuItem*> packageButtons;
    engine::Vector<ShopItem*> packages;
    bool onSale = false;
    bool uiBuilt = false;
    engine::MenuItemImage* bombTab = nullptr;
    engine::MenuItemImage* wildTab = nullptr;
    engine::MenuItemImage* boost5Tab = nullptr;
    engine::Menu* tabMenu = nullptr;
    engine::Menu* packageMenu = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* page = nullptr;
    int tabToOpen = 10002;
    int shownTab = 0;
};

} // namespace slots_kelvo
