// The spell store's tabs and the package buttons of the tab shown.
#include "dialogs/SpellShop.h"

#include "core/ObjType.h"
#include "core/Utils.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/ShopItem.h"

#include <algorithm>
#include <vector>

namespace slots_kelvo {

namespace {

const char* const kPackageNormal = "bt_spells_store_package_nor.png";
const char* const kHotPackageNormal = "bt_spells_store_hot_package_nor.png";
const char* const kPackagePressed = "bt_spells_store_package_hl.png";
const char* const kHotMark = "ic_spells_store_hot.png";
const char* const kRedLine = "ic_spells_store_red_line.png";
const char* const kFont = "ft_spell_store.fnt";
constexpr float kPackagesY = 36;
// Places inside a package button, from its bottom-left corner (h its height, b its width).
constexpr float kIconX = 120;
constexpr float kIconBelowTop = 120;
constexpr float kCountInFromRight = 95;
constexpr float kCountBelowTop = 110;
constexpr float kPriceY = 168;
constexpr float kPriceScale = 0.5f;
constexpr float kFormerPriceX = 30;
constexpr float kFormerPriceScale = 0.3f;
constexpr float kRedLineY = 158;

// Any type other than wild and boost x5 gets the bomb picture, as in pageOf.
const char* iconOf(int objType) {
    switch (objType) {
    case OBJTYPE_WILD:
        return "bt_wild_nor.png";
    case OBJTYPE_BOOST5:
        return "bt_boost5_nor.png";
    default:
        return "bt_bomb_nor.png";
    }
}

const char* pageOf(int objType) {
    switch (objType) {
    case OBJTYPE_WILD:
        return "bg_spells_wild.png";
    case OBJTYPE_BOOST5:
        return "bg_spells_boost5.png";
    default:
        return "bg_spells_bomb.png";
    }
}

// A null first object gives -1, which matches no tab, so such a package is not shown.
int firstType(const ShopItem* package) {
    const ShopObject* first = package->objects.at(0);
    return first ? first->objType : -1;
}

long long firstCount(const ShopItem* package) {
    const ShopObject* first = package->objects.at(0);
    return first ? first->objCount : 0;
}

// Returns null when the label cannot be made. The button then simply lacks that text.
engine::Label* addLabel(engine::Node* button, int tag, const std::string& text, engine::Vec2 anchor,
                        engine::Vec2 at, float scale) {
    engine::Label* label = engine::Label::createWithBMFont(kFont, text);
    if (label) {
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        label->setScale(scale);
        button->addChild(label, 0, tag);
    }
    return label;
}

engine::Sprite* addSprite(engine::Node* button, const char* picture, engine::Vec2 anchor, engine::Vec2 at,
                          int tag = engine::Node::INVALID_TAG) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (sprite) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        button->addChild(sprite, 0, tag);
    }
    return sprite;
}

} // namespace

// Equal counts compare as false in both directions, which the sort algorithm requires of its
// comparison.
bool SpellShop::sort(ShopItem* a, ShopItem* b) {
    return firstCount(a) < firstCount(b);
}

// Null can mean an unknown type or a tab whose button could not be made, so callers have to check.
engine::MenuItemImage* SpellShop::getTab(int objType) const {
    switch (objType) {
    case OBJTYPE_BOMB:
        return bombTab;
    case OBJTYPE_WILD:
        return wildTab;
    case OBJTYPE_BOOST5:
        return boost5Tab;
    default:
        return nullptr;
    }
}

void SpellShop::btnCallback(engine::Ref* sender) {
    for (int objType : {OBJTYPE_BOMB, OBJTYPE_WILD, OBJTYPE_BOOST5}) {
        // The sender is tested first because getTab can return null: a null sender would otherwise
        // match a missing tab.
        if (sender && sender == getTab(objType)) {
            showTab(objType);
            return;
        }
    }
    exit(true);
}

// Works without a button for the type too: the other tabs are then deselected, and page and
// packages still change.
void SpellShop::showTab(int objType) {
    engine::MenuItemImage* tab = getTab(objType);
    for (engine::MenuItemImage* each : {bombTab, wildTab, boost5Tab}) {
        if (!each) {
            continue;
        }
        if (each == tab) {
            each->selected();
        } else {
            each->unselected();
        }
        each->setLocalZOrder(each == tab ? SHOWN_TAB_Z : OTHER_TAB_Z);
    }
    const float height = background->getContentSize().height;
    page->setTexture(pageOf(objType));
    // Set again after the texture change, as in initUi: the width is what the page has with the
    // new picture, the height is the background's.
    page->setContentSize(engine::Size(page->getContentSize().width, height));
    updateShopItems(page, objType);
}

// Only the first object of a package decides its tab. One holding bombs first and wilds second
// appears under bomb alone.
void SpellShop::updateShopItems(engine::Node* onPage, int objType) {
    std::vector<ShopItem*> shown;
    for (ShopItem* package : packages) {
        if (firstType(package) == objType) {
            shown.push_back(package);
        }
    }
    // Counts 50, 5, 20 become 5, 20, 50, which puts the 50 at the hot index. The stable sort
    // leaves packages with equal counts in the server's order.
    std::stable_sort(shown.begin(), shown.end(), &SpellShop::sort);
    shownTab = objType;

    // A tab shows exactly its own packages: the last tab's buttons go.
    if (packageMenu) {
        // The menu hangs on the page, which outlives a tab change, so it has to be taken off
        // explicitly. The pointer is cleared before the early return below, so an empty tab leaves
        // no stale one behind.
        packageMenu->removeFromParentAndCleanup(true);
        packageMenu = nullptr;
    }
    packageButtons.clear();
    // Returning here also keeps the gap calculation from dividing by zero.
    if (shown.empty()) {
        return;
    }
    // Used for its width alone and never added to the scene. The hot package is spaced by this
    // width as well.
    engine::Sprite* measure = engine::Sprite::create(kPackageNormal);
    const float w = measure ? measure->getContentSize().width : 0;
    const float n = static_cast<float>(shown.size());
    // A page 1200 wide with three packages of 300 gives a gap of 100. The buttons then start at
    // 100, 500 and 900, and the last one ends at 1200, the page's right edge. When the packages
    // are wider than the page together, the gap is negative and they overlap.
    const float gap = (onPage->getContentSize().width - n * w) / n;
    packageMenu = engine::Menu::create();
    packageMenu->setPosition(engine::Vec2::ZERO);
    onPage->addChild(packageMenu);
    for (size_t i = 0; i < shown.size(); ++i) {
        const float x = gap * static_cast<float>(i + 1) + w * static_cast<float>(i);
        addPackageButton(packageMenu, shown[i], i, engine::Vec2(x, kPackagesY));
    }
}

void SpellShop::addPackageButton(engine::Menu* holder, ShopItem* package, size_t index, engine::Vec2 at) {
    // Goes by position in the sorted row, so a tab with fewer than three packages has no hot
    // offer.
    const bool hot = index == HOT_PACKAGE;
    auto* button = engine::MenuItemImage::create(hot ? kHotPackageNormal : kPackageNormal, kPackagePressed,
                                                 [this](engine::Ref* sender) {
                                                     auto* pressed = static_cast<engine::Node*>(sender);
                                                     showLoading(true);
                                                     // The cast relies on the button's user object being
                                                     // the ShopItem set below. Anything else stored there
                                                     // would break the purchase.
                                                     purchase(static_cast<ShopItem*>(pressed->getUserObject()));
                                                 });
    // A button that cannot be made leaves its place in the row empty, so positions in
    // packageButtons can then differ from those in the row.
    if (!button) {
        return;
    }
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(at);
    button->setUserObject(package);
    // Taken from this button, because the hot picture may differ in size from the normal one. For
    // a button 300 wide and 400 high the icon is centred at 120, 280 and the count stands at 205,
    // 290.
    const float h = button->getContentSize().height;
    const float b = button->getContentSize().width;
    // Reads shownTab, which updateShopItems sets before it builds any button.
    addSprite(button, iconOf(shownTab), engine::Vec2(0.5f, 0.5f), engine::Vec2(kIconX, h - kIconBelowTop), ICON_TAG);
    addLabel(button, COUNT_TAG, Utils::to_string(firstCount(package)), engine::Vec2(0.5f, 0),
             engine::Vec2(b - kCountInFromRight, h - kCountBelowTop), 1);
    addLabel(button, PRICE_TAG, "$" + package->realPrice, engine::Vec2(0.5f, 0.5f), engine::Vec2(b / 2, kPriceY),
             kPriceScale);
    if (onSale) {
        addLabel(button, FORMER_PRICE_TAG, "$" + package->originalPrice, engine::Vec2(0, 0.5f),
                 engine::Vec2(kFormerPriceX, kPriceY), kFormerPriceScale);
        // Added after the former price at the same z, so the line is drawn over the text. Both
        // start at the same x.
        addSprite(button, kRedLine, engine::Vec2(0, 0.5f), engine::Vec2(kFormerPriceX, kRedLineY));
    }
    if (hot) {
        // Anchored by its top-left corner to the button's top-left corner.
        addSprite(button, kHotMark, engine::Vec2(0, 1), engine::Vec2(0, h));
    }
    holder->addChild(button);
    packageButtons.pushBack(button);
}

} // namespace slots_kelvo
