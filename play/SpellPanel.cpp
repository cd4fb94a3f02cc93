// The spell panel at the right edge of the play screen: the bomb, wild and
// boost buttons with their count badges, the buy and information buttons,
// its sliding out of the screen and back, and what a press on a spell does.

#include "play/SlotsButtonLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/storage/UserDefault.h"
#include "play/BarNodes.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "play/SpellPanelLayout.h"
#include "state/Me.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

using BarNodes::heightOf;
using BarNodes::place;
using BarNodes::widthOf;

const char* const kBadgeFont = "ft_white.fnt";
const char* const kBadgePicture = "bg_spell_number.png";
constexpr int kBadgeZ = 20;
// With the anchor at 0.9 of the badge and its position on the button's top-right corner, a tenth
// of the badge's width and height sticks out past that corner.
const engine::Vec2 kBadgeAnchor(0.9f, 0.9f);
const engine::Vec2 kTopCentre(0.5f, 1);
const engine::Vec2 kBottomCentre(0.5f, 0);
constexpr float kPanelSlideSeconds = 0.5f;
constexpr float kOpenButtonSlideSeconds = 0.2f;
// Halfway up the reel window: the upper edge is this many cells above its centre.
constexpr float kReelTopCells = 1.5f;
const char* const kSpellGiftMachine = "oz";

engine::Size sizeOf(const engine::Node* node) {
    return engine::Size(widthOf(node), heightOf(node));
}

// The first-visit spell gift is due: its guide brings the badges up.
bool spellGiftPending() {
    // All conditions must hold: a player record with no experience yet, the gift's own machine,
    // and the stored flag. The flag defaults to true, so a device that never stored it still
    // counts the gift as due.
    const Me* me = SlotsController::getInstance()->getMe();
    return me && me->xp == 0 && PlayScreenState::isMachine(kSpellGiftMachine) &&
           engine::UserDefault::getInstance()->getBoolForKey("show_gift_dlg", true);
}

// Reaches the scene through the bar's parent. When that parent is no PlayScene, or there is none,
// the cast gives null and the call does nothing.
void toggleFreeSpell(engine::Node* bar, bool shown) {
    if (auto* scene = dynamic_cast<PlayScene*>(bar->getParent())) {
        scene->toggleFreeSpell(shown);
    }
}

} // namespace

void SlotsButtonLayer::initPropUI() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    spellOpenButton = makeItem(TAG_OPEN_SPELLS, "bt_open_spells_nor.png", "bt_open_spells_hl.png", "");
    engine::Sprite* panel = BarNodes::panelSprite("bg_spells.png");
    buySpellsButton = makeItem(TAG_BUY_SPELLS, "bt_buy_spells_nor.png", "bt_buy_spells_hl.png", "");
    bombButton = makeItem(TAG_BOMB, "bt_bomb_nor.png", "", "bt_bomb_dis.png");
    wildButton = makeItem(TAG_WILD, "bt_wild_nor.png", "", "bt_wild_dis.png");
    boost5Button = makeItem(TAG_BOOST5, "bt_boost5_nor.png", "", "bt_boost5_dis.png");
    spellInfoButton = makeItem(TAG_SPELL_INFO, "bt_info_nor.png", "bt_info_hl.png", "");
    engine::MenuItemSprite* closeButton =
        makeItem(TAG_CLOSE_SPELLS, "bt_close_spells_nor.png", "bt_close_spells_hl.png", "");
    // The badges have to exist before the sizes are gathered below, because the layout spaces the
    // spell buttons by the badge's height.
    addBadge(bombButton, &bombBadge, &bombCountLabel);
    addBadge(wildButton, &wildBadge, &wildCountLabel);
    addBadge(boost5Button, &boost5Badge, &boost5CountLabel);

    SpellPanelLayout::Sizes sizes;
    sizes.visibleWidth = visible.width;
    // The origin plus one and a half cells: with the window's origin at y 200 and cells 100 high,
    // the edge is at 350.
    sizes.reelTop = PlayScreenState::reelWindowOrigin.y + kReelTopCells * PlayScreenState::symbolSize.height;
    sizes.openButton = sizeOf(spellOpenButton);
    sizes.panel = sizeOf(panel);
    sizes.buyButton = sizeOf(buySpellsButton);
    sizes.bombButton = sizeOf(bombButton);
    // Whichever badge was created will do, since addBadge gives them all the same picture.
    sizes.badge = sizeOf(bombBadge ? bombBadge : wildBadge ? wildBadge : boost5Badge);
    const SpellPanelLayout::Placement placed = SpellPanelLayout::place(sizes);

    place(spellOpenButton, engine::Vec2(1, 0.5f), placed.openButton.x, placed.openButton.y);
    // This button sits in a menu of the layer itself, not of the panel, so that it can come in
    // while the panel is out of the screen.
    BarNodes::addMenu(this, {spellOpenButton}, BAR_Z);
    place(panel, engine::Vec2(1, 1), placed.panel.x, placed.panel.y);
    addChild(panel, BAR_Z, TAG_SPELL_PANEL);
    place(buySpellsButton, kTopCentre, placed.buyButton.x, placed.buyButton.y);
    place(bombButton, kTopCentre, placed.bombButton.x, placed.bombButton.y);
    place(wildButton, kTopCentre, placed.wildButton.x, placed.wildButton.y);
    place(boost5Button, kTopCentre, placed.boost5Button.x, placed.boost5Button.y);
    place(spellInfoButton, kBottomCentre, placed.infoButton.x, placed.infoButton.y);
    place(closeButton, engine::Vec2(0.5f, 0.5f), placed.closeButton.x, placed.closeButton.y);
    if (bombButton) {
        // Offered only after a spin that won nothing.
        bombButton->setEnabled(false);
    }
    // The menu is a child of the panel: the buttons slide along with it, and their positions count
    // from its lower-left corner.
    BarNodes::addMenu(panel, {bombButton, wildButton, boost5Button, buySpellsButton, spellInfoButton, closeButton},
                      0);
    initSpellCounts();
}

// Writes the new nodes through the two pointers. Without a button neither is touched; without a
// picture the badge becomes null and the label keeps its former value, which is why users of the
// badges check for null.
void SlotsButtonLayer::addBadge(engine::MenuItem* button, engine::Sprite** badge, engine::Label** label) {
    if (!button) {
        return;
    }
    *badge = engine::Sprite::create(kBadgePicture);
    if (!*badge) {
        return;
    }
    place(*badge, kBadgeAnchor, widthOf(button), heightOf(button));
    button->addChild(*badge, kBadgeZ);
    *label = engine::Label::createWithBMFont(kBadgeFont, "0");
    (*label)->setPosition(widthOf(*badge) / 2, heightOf(*badge) / 2);
    (*badge)->addChild(*label);
}

// Adds the owned counts to the shown ones instead of setting them, so the shown counts have to be
// 0 beforehand: 0 shown and 7 owned gives 7, but 3 left over would give 10. When the gift is due
// the labels keep the "0" from addBadge.
void SlotsButtonLayer::initSpellCounts() {
    if (spellGiftPending()) {
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    updateBombCount(controller->getBombCount(), false);
    updateWildCount(controller->getWildCount(), false);
    updateBoost5Count(controller->getBoost5Count(), false);
}

// The steps run one after the other: the panel leaves by its own width, and only then does the
// open button slide in and the scene get its toggle. The moves are relative, so calls must
// alternate with openSpellPanel; two in a row would push the panel two widths out.
void SlotsButtonLayer::closeSpellPanel() {
    engine::Node* panel = getChildByTag(TAG_SPELL_PANEL);
    if (!panel) {
        return;
    }
    engine::Node* openButton = spellOpenButton;
    panel->runAction(engine::Sequence::create(
        engine::MoveBy::create(kPanelSlideSeconds, engine::Vec2(widthOf(panel), 0)),
        engine::CallFunc::create([this, openButton] {
            if (openButton) {
                openButton->setVisible(true);
                // The button waits one width right of the screen's edge, anchored at its right
                // side. On a screen 640 wide, a button 90 wide goes from x 730 to 640 and ends
                // flush with the edge.
                openButton->runAction(
                    engine::MoveBy::create(kOpenButtonSlideSeconds, engine::Vec2(-widthOf(openButton), 0)));
            }
            toggleFreeSpell(this, true);
        })));
}

// Undoes closeSpellPanel, but all at once: the button jumps back to its waiting place unseen, the
// panel starts its slide, and the scene is told without waiting for the slide to end.
void SlotsButtonLayer::openSpellPanel() {
    if (spellOpenButton) {
        spellOpenButton->setVisible(false);
        spellOpenButton->setPosition(spellOpenButton->getPosition() + engine::Vec2(widthOf(spellOpenButton), 0));
    }
    if (engine::Node* panel = getChildByTag(TAG_SPELL_PANEL)) {
        panel->runAction(engine::MoveBy::create(kPanelSlideSeconds, engine::Vec2(-widthOf(panel), 0)));
    }
    toggleFreeSpell(this, false);
}

// Works in two stages: a spell the player has none of leads to the shop and ends the press;
// otherwise the press switches that spell on or off. Nothing is spent here.
void SlotsButtonLayer::pressSpell(engine::MenuItem* item) {
    SlotsController* controller = SlotsController::getInstance();
    const int tag = item ? item->getTag() : engine::Node::INVALID_TAG;
    struct Spell {
        int tag;
        int owned;
        int shopTab;
    };
    // The controller's owned counts decide, not the badges. While the gift guide shows 10 bombs
    // and the player owns 0, a press still leads to the shop.
    const Spell spells[] = {{TAG_BOMB, controller->getBombCount(), OBJTYPE_BOMB},
                            {TAG_WILD, controller->getWildCount(), OBJTYPE_WILD},
                            {TAG_BOOST5, controller->getBoost5Count(), OBJTYPE_BOOST5}};
    for (const Spell& spell : spells) {
        if (spell.tag == tag && spell.owned == 0) {
            // None left: the spell shop opens on that spell's tab.
            engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_SPELLSHOP", spell.shopTab);
            return;
        }
    }
    switch (tag) {
    case TAG_BOMB:
        // Bombs cannot be aimed during auto spin. The shop check above comes first, so a press
        // with no bombs opens the shop even then.
        if (PlayScreenState::autoSpin) {
            return;
        }
        if (bombAimShown) {
            removeBombAnimation();
        } else {
            // The bomb and the wild spell exclude each other.
            dropWildSpell();
            showBombAnimation();
        }
        break;
    case TAG_WILD:
        // The aim is taken down before the wild spell is touched, which keeps the two from being
        // active together.
        if (bombAimShown) {
            removeBombAnimation();
        }
        if (PlayScreenState::wildSpellArmed) {
            dropWildSpell();
        } else {
            useWildSpell();
        }
        break;
    case TAG_BOOST5:
        // The multiplier itself is the on/off state of the boost. SlotsSymbolLayer reads it when a
        // spin is started, so a change made during a spin leaves that spin's win as it is.
        if (PlayScreenState::multiplier == BOOST_MULTIPLIER) {
            PlayScreenState::multiplier = 1;
            removeBoost();
        } else {
            PlayScreenState::multiplier = BOOST_MULTIPLIER;
            showBoost(item);
        }
        break;
    default:
        break;
    }
}

} // namespace slots_kelvo
