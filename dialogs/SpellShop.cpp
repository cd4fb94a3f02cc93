/*
 * Runs the spell store from request to result. The constructor registers the list handler, init
 * sends the request, and the reply fills the packages and builds the page, tabs, title and close
 * button once. Package buttons are made by updateShopItems, first for the bomb tab and then for
 * the requested one. When a purchase ends, onPayResult swaps the store for a result panel, and
 * leaving the scene posts the next-ads message and drops the store's textures.
 */
#include "dialogs/SpellShop.h"

#include "core/ObjType.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"
#include "server/SlotsKelvoClient.h"
#include "state/ShopItem.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

const char* const kBombPage = "bg_spells_bomb.png";
const char* const kTitle = "ic_spells_store_title.png";
constexpr int kPageZ = 4;
// Lower than kPageZ, so the page is drawn over the tabs wherever the two overlap.
constexpr int kTabMenuZ = 3;
// The tabs' bottom edge, from the page picture's height: below it, on a tablet above it.
constexpr float kTabsBelowPageTop = 24;
constexpr float kTabletTabsAbovePageTop = 208;
// The wild tab's left edge from the page's.
constexpr float kWildTabX = 519;

// Dropped when the store leaves: nothing else shows them.
const char* const kStoreTextures[] = {"bg_spells_bomb.png", "ic_spells_store_title.png", "bt_bomb_nor.png",
                                      "bt_bomb_dis.png",    "bt_wild_dis.png",           "bt_wild_nor.png",
                                      "bt_boost5_dis.png",  "bt_boost5_nor.png",         "bg_spells_wild.png",
                                      "bg_spells_boost5.png"};

// One package of the reply; the caller owns the new item.
ShopItem* readPackage(const ValueMap& entry) {
    // The item starts with the reference that new gives it. The caller has to release that one
    // after storing the item.
    auto* package = new ShopItem();
    package->realPrice = SpellShop::priceText(valueForKey(entry, "realPrice").asDouble());
    package->originalPrice = SpellShop::priceText(valueForKey(entry, "originalPrice").asDouble());
    package->sku = valueForKey(entry, "sku").asString();
    package->items = valueForKey(entry, "items").asValueVector();
    // Entries that are not maps are skipped but stay in items, so the first element of objects is
    // the first map of the list. That object decides the package's tab and its place in the row.
    for (const Value& element : package->items) {
        if (element.getType() != Value::Type::MAP) {
            continue;
        }
        auto* object = new ShopObject();
        object->objCount = valueForKey(element.asValueMap(), "objCount").asLongLong();
        object->objType = valueForKey(element.asValueMap(), "objType").asInt();
        package->objects.pushBack(object);
        // The list holds its own reference by now, so this gives up the one from new. Without it
        // the object would leak.
        object->release();
    }
    return package;
}

} // namespace

SpellShop* SpellShop::create(const char* from, int objType) {
    auto* shop = new SpellShop();
    return opened(shop, shop->init(objType), "show_spell_shop", from);
}

// The handler is registered before init sends the request, so the reply cannot come in unheard.
SpellShop::SpellShop() {
    listenForList("listShopSpellCB", [this](const ValueMap& reply) { onShopDataReceived(reply); });
}

SpellShop::~SpellShop() {
    packages.clear();
    packageButtons.clear();
}

// The tabs do not exist until the reply arrives, so the wanted type is kept in tabToOpen for
// initUi. Until then the dialog shows its spinner.
bool SpellShop::init(int objType) {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    tabToOpen = objType;
    showLoading(true);
    SlotsKelvoClient::getInstance()->listShopSpell();
    return true;
}

std::string SpellShop::priceText(double price) {
    return Utils::to_string(static_cast<float>(price));
}

// A second reply is dropped once the store is built, so the packages behind the buttons on show
// stay the same. A reply without packages still builds the store, with empty tabs.
void SpellShop::onShopDataReceived(const ValueMap& reply) {
    if (uiBuilt) {
        return;
    }
    packages.clear();
    onSale = valueForKey(reply, "spellOnSale").asBool();
    for (const Value& entry : valueForKey(reply, "shopSpell").asValueVector()) {
        if (entry.getType() != Value::Type::MAP) {
            continue;
        }
        ShopItem* package = readPackage(entry.asValueMap());
        packages.pushBack(package);
        package->release();
    }
    initUi();
}

// Needs the background and spinner that init made. The flag is set first, which makes
// onShopDataReceived ignore further replies.
void SpellShop::initUi() {
    uiBuilt = true;
    holdShopSheet();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2(visible) / 2;

    page = engine::Sprite::create(kBombPage);
    if (!page) {
        // The packages still need a place to stand.
        page = engine::Sprite::create();
    }
    // Read before the page is resized on the next line: the tabs are placed by the picture's own
    // height, not by the background's height that the page then takes on.
    const float pictureHeight = page->getContentSize().height;
    page->setContentSize(engine::Size(page->getContentSize().width, background->getContentSize().height));
    page->setPosition(centre);
    addChild(page, kPageZ);
    // The background is hidden, not removed, since showTab still reads its height for the page.
    background->setVisible(false);
    spinner->setVisible(false);
    spinner->stopAllActions();

    // With a picture 800 high the tabs' bottom edge is at 776, or at 1008 on a tablet.
    const float tabsY =
        pictureHeight + (SlotsController::getInstance()->isIpad() ? kTabletTabsAbovePageTop : -kTabsBelowPageTop);
    buildTabs();
    const float pageLeft = centre.x - page->getContentSize().width / 2;
    const float pageRight = centre.x + page->getContentSize().width / 2;
    float tabsTop = tabsY;
    // A tab is null when its button could not be made. Without the bomb tab, tabsTop stays at
    // tabsY and the title moves down to that height.
    if (bombTab) {
        bombTab->setAnchorPoint(engine::Vec2(0, 0));
        bombTab->setPosition(pageLeft, tabsY);
        bombTab->selected();
        tabsTop = tabsY + bombTab->getContentSize().height;
    }
    if (wildTab) {
        wildTab->setAnchorPoint(engine::Vec2(0, 0));
        wildTab->setPosition(pageLeft + kWildTabX, tabsY);
    }
    if (boost5Tab) {
        boost5Tab->setAnchorPoint(engine::Vec2(1, 0));
        boost5Tab->setPosition(pageRight, tabsY);
    }
    // The close button is centred on the title's top edge. With tabsTop at 900 and a title 100
    // high it sits at 1000, and without a title at 900.
    float titleTop = tabsTop;
    title = engine::Sprite::create(kTitle);
    if (title) {
        title->setAnchorPoint(engine::Vec2(0.5f, 0));
        title->setPosition(centre.x, tabsTop);
        addChild(title);
        titleTop += title->getContentSize().height;
    }
    auto* close = engine::MenuItemImage::create("bt_dlg_close_nor.png", "bt_dlg_close_hl.png", "bt_dlg_close_nor.png",
                                                [this](engine::Ref* sender) { btnCallback(sender); });
    if (close) {
        close->setAnchorPoint(engine::Vec2(1, 0.5f));
        close->setPosition(pageRight, titleTop);
        tabMenu->addChild(close);
    }

    // The bomb packages are built whatever tab was asked for, as the page starts with the bomb
    // picture. For wild or boost x5, showTab then replaces both picture and buttons, while any
    // other value leaves the bomb tab open.
    updateShopItems(page, OBJTYPE_BOMB);
    // A tab whose button has no picture still shows its packages.
    if (tabToOpen == OBJTYPE_WILD || tabToOpen == OBJTYPE_BOOST5) {
        showTab(tabToOpen);
    }
}

// The menu stands at the origin, so initUi can place tabs and close button in the store's own
// coordinates. It must exist before the close button is added.
void SpellShop::buildTabs() {
    tabMenu = engine::Menu::create();
    tabMenu->setPosition(engine::Vec2::ZERO);
    addChild(tabMenu, kTabMenuZ);
    auto tab = [this](const char* normal, const char* pressed, int z) {
        auto* item =
            engine::MenuItemImage::create(normal, pressed, [this](engine::Ref* sender) { btnCallback(sender); });
        if (item) {
            tabMenu->addChild(item, z);
        }
        return item;
    };
    bombTab = tab("bt_spells_bomb_nor.png", "bt_spells_bomb_hl.png", SHOWN_TAB_Z);
    wildTab = tab("bt_spells_wild_nor.png", "bt_spells_wild_hl.png", OTHER_TAB_Z);
    boost5Tab = tab("bt_spells_boost5_nor.png", "bt_spells_boost5_hl.png", OTHER_TAB_Z);
}

void SpellShop::onPayResult(PAYCODE code) {
    later([this, code] {
        // A cancel returns here, before the store's parts are hidden or a result panel is made.
        if (code == PAY_CANCELLED) {
            showDlg(false);
            return;
        }
        // The casts give the list one element type, which the loop needs. Parts that were not
        // created are null and are skipped.
        for (engine::Node* node : {static_cast<engine::Node*>(tabMenu), static_cast<engine::Node*>(title),
                                   static_cast<engine::Node*>(page), static_cast<engine::Node*>(menu),
                                   static_cast<engine::Node*>(closeItem), static_cast<engine::Node*>(spinner)}) {
            if (node) {
                node->setVisible(false);
            }
        }
        spinner->stopAllActions();
        // The result gets a fresh panel because initUi has hidden the dialog's own background.
        engine::Sprite* panel = engine::Sprite::create(DEFAULT_BACKGROUND);
        // With no panel there is no button to press, so the credit is posted and the store closes
        // by itself.
        if (!panel) {
            engine::log("purchase", "no panel picture for the spell store's result: it closes");
            postCredit();
            exit(true);
            return;
        }
        engine::Director* director = engine::Director::getInstance();
        panel->setPosition(director->getVisibleOrigin() + engine::Vec2(director->getVisibleSize()) / 2);
        addChild(panel, kPageZ);
        buildResultPanel(panel, code, [this] { exit(true); });
    });
}

// Runs whenever the store leaves the scene, whether through the close button, after a result or
// for another reason, so the next-ads message does not depend on how it closed.
void SpellShop::onExit() {
    PayDialogLayer::onExit();
    engine::NotificationCenter::getInstance()->postNotification(MSG_SHOW_NEXT_ADS);
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    for (const char* texture : kStoreTextures) {
        textures->removeTextureForKey(texture);
    }
}

} // namespace slots_kelvo
