// The control bar's two bars: the bottom toolbar (spin, max bet, the
// double-win offer and the win, total-bet, bet and lines panels with their
// labels) and the title bar (lobby, coins and coin shop, level and
// experience, pay table, settings), with the flight anchors they give.

#include "play/SlotsButtonLayer.h"

#include "engine/events/NotificationPayload.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "play/BarNodes.h"
#include "play/ControlBarLayout.h"
#include "play/LongpressMenu.h"
#include "play/PlayScreenState.h"
#include "state/Me.h"
#include "state/SlotsController.h"

#include <cmath>

namespace slots_kelvo {

namespace {

using BarNodes::addMenu;
using BarNodes::heightOf;
using BarNodes::panelSprite;
using BarNodes::place;
using BarNodes::presentItems;
using BarNodes::widthOf;

const char* const kFont = "ft_white.fnt";
const char* const kLevelFont = "ft_level.fnt";
// Labels stand at this share of their panel's height.
constexpr float kLabelHeightShare = 0.7f;
// Height of the bet and lines buttons above the bottom of their own panel.
constexpr float kPanelButtonRaise = 20;
constexpr float kCoinFlyRaise = 30;
// The coin and experience panels stand this far either side of the title bar's centre.
constexpr float kTitlePanelSpread = 80;
constexpr float kCoinFlyInset = 50;
constexpr float kCoinLabelInset = 5;
// Taken off the star's centre, so the label stands 5 to the left of it and 3 below.
constexpr engine::Vec2 kLevelLabelInset(5, 3);
constexpr float kExpBarCapX = 63;
constexpr float kExpBarRaise = 2;
constexpr int kLevelLabelTag = 3;
constexpr int kExpBarTag = 2;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// A label at the panel's centre line, at the usual label height.
engine::Label* addPanelLabel(engine::Node* panel, float x) {
    engine::Label* label = engine::Label::createWithBMFont(kFont, "");
    // The position is in the panel's own coordinates. The text starts empty and is filled in by
    // the update methods.
    label->setPosition(x, panel->getContentSize().height * kLabelHeightShare);
    panel->addChild(label, SlotsButtonLayer::BAR_Z);
    return label;
}

// The half of a panel's width taken as a whole number, rounded down.
float wholeHalfWidth(const engine::Node* panel) {
    // A width of 151.6 counts as 151 and gives 75, so the label stands on a whole point.
    return std::floor(std::trunc(widthOf(panel)) / 2);
}

} // namespace

// Makes all the pieces first, because the gaps depend on every width, then places, scales and adds
// them. It has to run before addTitleBar, which takes the start of the experience flight from
// spinItem.
void SlotsButtonLayer::addToolbar() {
    SlotsController* controller = SlotsController::getInstance();
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();

    engine::Sprite* toolbar = panelSprite("bg_toolbar.png");
    // Placed before the other pieces, since its x, the right edge of the screen, is what
    // placeToolbar starts from.
    place(toolbar, engine::Vec2(1, 0), origin.x + visible.width, origin.y);
    addChild(toolbar, BAR_Z, TAG_TOOLBAR);
    spinItem = makeItem(TAG_SPIN, "bt_spin_nor.png", "bt_spin_hl.png", "bt_spin_dis.png");
    maxBetItem = makeItem(TAG_MAX_BET, "bt_maxbet_nor.jpg", "bt_maxbet_hl.jpg", "bt_maxbet_dis.jpg");
    doubleWinItem = engine::MenuItemImage::create("bt_doublewin_nor.png", "bt_doublewin_hl.png", "",
                                                  [this](engine::Ref* sender) { btnCallback(sender); });
    if (doubleWinItem) {
        // Opacity 0 alone would leave an unseen button that can still be pressed, so the item is
        // disabled as well.
        doubleWinItem->setOpacity(0);
        doubleWinItem->setEnabled(false);
    }
    winPanel = panelSprite("bg_win.jpg");
    engine::Sprite* totalBetPanel = panelSprite("bg_totalbet.jpg");
    // A fixed bet or line count gets the disabled picture here, and addBetAndLinesButtons hides
    // the matching button by the same test.
    engine::Sprite* betPanel = panelSprite(controller->isFixBet() ? "bg_bet_dis.jpg" : "bg_line_bet.jpg");
    engine::Sprite* linesPanel = panelSprite(controller->isFixLine() ? "bg_lines_dis.jpg" : "bg_line_bet.jpg");

    // The values follow the field order of ToolbarWidths: toolbar, spin, max bet, win, total bet,
    // bet, lines. They are all floats, so two swapped entries would still compile and misplace the
    // pieces.
    const ControlBarLayout::ToolbarWidths widths{widthOf(toolbar),   widthOf(spinItem),      widthOf(maxBetItem),
                                                 widthOf(winPanel),  widthOf(totalBetPanel), widthOf(betPanel),
                                                 widthOf(linesPanel)};
    const ControlBarLayout::ToolbarPlacement placed =
        ControlBarLayout::placeToolbar(visible.width, toolbar->getPositionX(), widths);
    // The placement gives right edges, so every piece needs this anchor. With another one the
    // pieces would overlap or drift apart.
    const engine::Vec2 lowerRight(1, 0);
    place(spinItem, lowerRight, placed.spinX, 0);
    place(maxBetItem, lowerRight, placed.maxBetX, 0);
    place(winPanel, lowerRight, placed.winX, 0);
    place(totalBetPanel, lowerRight, placed.totalBetX, 0);
    place(betPanel, lowerRight, placed.betX, 0);
    place(linesPanel, lowerRight, placed.linesX, 0);
    // The widths in the placement already include the common scale, so each piece has to be drawn
    // at it. The double-win item is not in the list and keeps its own scale. Items that were not
    // created are skipped.
    for (engine::Node* scaled : std::initializer_list<engine::Node*>{toolbar, spinItem, maxBetItem, winPanel,
                                                                     totalBetPanel, betPanel, linesPanel}) {
        if (scaled) {
            scaled->setScale(placed.scale);
        }
    }
    // Over the right end of the win panel.
    if (doubleWinItem) {
        // A quarter of the item's width past the panel's right edge: with the edge at 600 and an
        // item 120 wide, x is 630.
        doubleWinItem->setPosition(placed.winX + widthOf(doubleWinItem) / 4, heightOf(winPanel));
    }
    LongpressMenu* spinMenu = LongpressMenu::createWithArray(presentItems({spinItem, maxBetItem, doubleWinItem}));
    // With the menu at the layer's origin, the item positions worked out for the layer hold inside
    // the menu too.
    spinMenu->setPosition(0, 0);
    addChild(spinMenu, BAR_Z);
    addChild(winPanel, BAR_Z, TAG_WIN_PANEL);
    addChild(totalBetPanel, BAR_Z, TAG_TOTAL_BET_PANEL);
    addChild(betPanel, BAR_Z, TAG_BET_PANEL);
    addChild(linesPanel, BAR_Z, TAG_LINES_PANEL);

    winLabel = addPanelLabel(winPanel, wholeHalfWidth(winPanel));
    totalBetLabel = addPanelLabel(totalBetPanel, wholeHalfWidth(totalBetPanel));
    // Coins start from the middle of the win panel, raised by 30. The panel hangs by its right
    // edge, so half the width is taken off: an edge at 600, a width of 160 and a height of 80 give
    // (520, 70).
    PlayScreenState::coinFlyFrom =
        engine::Vec2(placed.winX - widthOf(winPanel) / 2, heightOf(winPanel) / 2 + kCoinFlyRaise);
    addBetAndLinesButtons(betPanel, linesPanel);
}

void SlotsButtonLayer::addBetAndLinesButtons(engine::Sprite* betPanel, engine::Sprite* linesPanel) {
    SlotsController* controller = SlotsController::getInstance();
    betItem = makeItem(TAG_BET, "bt_bet_nor.png", "bt_bet_hl.png", "bt_bet_dis.png");
    linesItem = makeItem(TAG_LINES, "bt_lines_nor.png", "bt_lines_hl.png", "bt_lines_dis.png");
    // What differs between the two panels, so that one loop can build both.
    struct PanelButton {
        engine::Sprite* panel;
        engine::MenuItemSprite* item;
        bool hidden;
        // The address of the layer's own field, through which the loop sets betLabel or
        // linesLabel.
        engine::Label** label;
    };
    for (const PanelButton& button : {PanelButton{betPanel, betItem, controller->isFixBet(), &betLabel},
                                      PanelButton{linesPanel, linesItem, controller->isFixLine(), &linesLabel}}) {
        const float halfWidth = widthOf(button.panel) / 2;
        // A missing button leaves out only its menu. The label below is made in any case, so the
        // panel still shows its value.
        if (button.item) {
            place(button.item, engine::Vec2(0.5f, 0), halfWidth, kPanelButtonRaise);
            // A fixed value hides the button but keeps the item, so betItem and linesItem stay
            // usable pointers.
            button.item->setVisible(!button.hidden);
            // The menu is a child of the panel, so the button position is in panel coordinates and
            // takes on the panel's scale.
            addMenu(button.panel, {button.item}, BAR_Z);
        }
        *button.label = addPanelLabel(button.panel, halfWidth);
    }
}

// The order matters: the logo needs the bar's height, and addCoinPanel has to set the shown level
// before addExperiencePanel writes it into the level label.
void SlotsButtonLayer::addTitleBar() {
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Sprite* titleBar = panelSprite("bg_titlebar.jpg");
    const float cx = std::trunc(origin.x + visible.width / 2);
    // Cut to a whole point: a visible height of 640 and a bar 75 high give 602.5, so the centre
    // line is at 602.
    const float ty = std::trunc(visible.height - heightOf(titleBar) / 2);
    place(titleBar, engine::Vec2(0.5f, 0.5f), cx, ty);
    addChild(titleBar, BAR_Z, TAG_TITLE_BAR);
    addLogo(heightOf(titleBar));
    addPiratesFlag();
    addCoinPanel(cx, ty);
    addExperiencePanel(cx, ty);
}

// Besides building the panel, it gives the shared screen state its first coins, level and
// experience, which the counters work from.
void SlotsButtonLayer::addCoinPanel(float cx, float ty) {
    SlotsController* controller = SlotsController::getInstance();
    engine::Sprite* coinPanel = panelSprite("bg_coin.jpg");
    place(coinPanel, engine::Vec2(1, 0.5f), cx - kTitlePanelSpread, ty);
    addChild(coinPanel, BAR_Z, TAG_COIN_PANEL);
    // The panel hangs by its right edge, so its width is taken off to reach the left edge, then 50
    // added. With cx at 480 and a panel 220 wide, coins land at 400 - 220 + 50 = 230.
    PlayScreenState::coinFlyTo = engine::Vec2(coinPanel->getPositionX() - widthOf(coinPanel) + kCoinFlyInset, ty);

    // updateCoinLabel starts its count from this value, so the first change of the balance counts
    // on from what the label shows.
    PlayScreenState::shownCoins = controller->getCoin();
    // Nothing to count toward until the balance changes.
    PlayScreenState::targetCoins = PlayScreenState::shownCoins;
    const Me* me = controller->getMe();
    // Without a player record, level and experience start at 0.
    PlayScreenState::shownLevel = me ? static_cast<unsigned int>(me->xpLevel) : 0;
    PlayScreenState::shownExp = me ? me->currentLevelXp : 0;

    const engine::Size& size = coinPanel->getContentSize();
    coinLabel = engine::Label::createWithBMFont(kFont, controller->getCoinString());
    coinLabel->setPosition(size.width / 2 - kCoinLabelInset, size.height / 2);
    coinPanel->addChild(coinLabel, BAR_Z);
    // The normal picture also serves as the disabled one, so disabling this button does not change
    // its look.
    coinShopItem = makeItem(TAG_COIN_SHOP, "bt_pbuy_nor.png", "bt_pbuy_hl.png", "bt_pbuy_nor.png");
    if (coinShopItem) {
        place(coinShopItem, engine::Vec2(1, 0.5f), size.width, size.height / 2);
        addMenu(coinPanel, {coinShopItem}, 0);
    }
}

// Builds the panel and the three title buttons, then fills in the values. It needs the shown level
// from addCoinPanel and the spin item from addToolbar.
void SlotsButtonLayer::addExperiencePanel(float cx, float ty) {
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Sprite* expPanel = panelSprite("bg_exp.jpg");
    place(expPanel, engine::Vec2(0, 0.5f), cx + kTitlePanelSpread, ty);
    addChild(expPanel, BAR_Z, TAG_EXP_PANEL);

    lobbyItem = makeItem(TAG_LOBBY, "bt_lobby_nor.jpg", "bt_lobby_hl.jpg", "bt_lobby_nor.jpg");
    payTableItem = makeItem(TAG_PAY_TABLE, "bt_paytable_nor.jpg", "bt_paytable_hl.jpg", "bt_paytable_nor.jpg");
    settingsItem = makeItem(TAG_SETTINGS, "bt_setup_nor.jpg", "bt_setup_hl.jpg", "bt_setup_nor.jpg");
    // With a width of 960, the panel ending at 780 and two buttons 60 wide, the gap is (960 - 780
    // - 120) / 3 = 20. The pay table then covers 800 to 860 and settings 880 to 940, with 20 left
    // at the edge.
    const float gap = ControlBarLayout::titleBarGap(visible.width, expPanel->getPositionX() + widthOf(expPanel),
                                                    widthOf(payTableItem), widthOf(settingsItem));
    const float settingsX = origin.x + visible.width - gap;
    place(lobbyItem, engine::Vec2(0, 0.5f), gap, ty);
    place(settingsItem, engine::Vec2(1, 0.5f), settingsX, ty);
    place(payTableItem, engine::Vec2(1, 0.5f), settingsX - widthOf(settingsItem) - gap, ty);
    addMenu(this, {lobbyItem, settingsItem, payTableItem}, BAR_Z, TAG_TITLE_MENU);

    // From here on positions are in the panel's own coordinates, as the star, the cap and the bar
    // are its children.
    const float middle = heightOf(expPanel) / 2;
    engine::Sprite* star = panelSprite("ic_exp_star.png");
    place(star, engine::Vec2(0, 0.5f), 0, middle);
    expPanel->addChild(star, BAR_Z);
    levelLabel = engine::Label::createWithBMFont(kLevelFont, SlotsController::getInstance()->getCurrentLevelString());
    levelLabel->setPosition(widthOf(star) / 2 - kLevelLabelInset.x, heightOf(star) / 2 - kLevelLabelInset.y);
    star->addChild(levelLabel, BAR_Z, kLevelLabelTag);

    expBarCap = engine::Sprite::create("bg_exp_bar_left.png");
    place(expBarCap, engine::Vec2(0, 0.5f), kExpBarCapX, middle + kExpBarRaise);
    // The cap picture may be missing, and updatePbar checks the same field before it shows or
    // hides the cap.
    if (expBarCap) {
        expPanel->addChild(expBarCap, BAR_Z);
    }
    expBar = engine::ProgressTimer::create(panelSprite("bg_exp_bar.png"));
    expBar->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at the left with change along x only makes the bar grow from left to right at
    // full height: at 50 percent its left half shows.
    expBar->setMidpoint(engine::Vec2(0, 0));
    expBar->setBarChangeRate(engine::Vec2(1, 0));
    // The bar begins where the cap ends, so the two read as one strip.
    place(expBar, engine::Vec2(0, 0.5f), kExpBarCapX + widthOf(expBarCap), middle + kExpBarRaise);
    expPanel->addChild(expBar, BAR_Z, kExpBarTag);
    expPercentLabel = engine::Label::createWithBMFont(kFont, "");
    expPercentLabel->setPosition(widthOf(expBar) / 2, heightOf(expBar) / 2);
    expBar->addChild(expPercentLabel, BAR_Z);
    // Comes after the cap, the bar and both labels are made, because updatePbar skips those that
    // are still null and they would stay without a first value.
    updatePbar(engine::NotificationPayload(0));

    // The panel hangs by the middle of its left edge, where the star begins, so half a star's
    // width further is the star's centre.
    PlayScreenState::expFlyTo = expPanel->getPosition() + engine::Vec2(widthOf(star) / 2, 0);
    if (spinItem) {
        // The bounding box takes in the anchor and the scale, so its middle is the centre of the
        // button as drawn. Without a spin item the flight start keeps its earlier value.
        const engine::Rect box = spinItem->getBoundingBox();
        PlayScreenState::expFlyFrom = engine::Vec2(box.getMidX(), box.getMidY());
    }
}

} // namespace slots_kelvo
