/*
 * Builds the lobby's main screen and keeps it listening. createScene stores the entry value, then
 * makes the scene and this layer; init picks the focused machine, builds the machine list and both
 * bars, gathers the buttons into one menu and registers for server replies. Missing pictures are
 * tolerated: the builders leave the part out and measure it as zero. Observers come in two sets,
 * one held from constructor to destructor, the other from onEnter to onExit.
 */
#include "lobby/LobbyMainLayer.h"

#include "app/ListenOn.h"
#include "core/Utils.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/UserDefault.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyState.h"
#include "lobby/OnsaleBanner.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using engine::Vec2;

namespace {

const char* const kLogTag = "lobby";
const char* const kLastPlayedKey = "last_played_kelvo";
const char* const kWhiteFont = "ft_white.fnt";
const char* const kLobbyFont = "ft_lobby.fnt";
const char* const kBadgePicture = "bg_flag.png";

// The top bar: buttons 40 apart from each other and the bar's right end,
// the coin store 640 in from its left end, the counter 230 left of the store.
constexpr float kTopBarGap = 40;
constexpr float kCoinShopInset = 640;
constexpr float kCounterLeftOfShop = 230;
constexpr float kGiftsScale = 0.9f;
constexpr float kLevelScale = 0.7f;
constexpr float kLevelScaleFrom100 = 0.6f;
constexpr int kThreeDigitLevel = 100;
// The badges: on the buttons' top-right corners, the tournament's 110 and 20 in.
constexpr float kBadgeScale = 0.8f;
constexpr float kTournamentBadgeInsetX = 110;
constexpr float kTournamentBadgeInsetY = 20;
constexpr float kCollectLabelY = 15;
constexpr float kCollectLabelScale = 0.7f;
constexpr int kCollectBarZ = 2;
// Where the lobby's coin flights end, from the top centre of the screen.
constexpr float kCoinFlyTargetLeftOfCentre = 718;
constexpr float kCoinFlyTargetBelowTop = 52;

// A missing node measures zero, so the layout sums below still work when a picture could not be
// loaded.
float widthOf(const engine::Node* node) { return node ? node->getContentSize().width : 0; }
float heightOf(const engine::Node* node) { return node ? node->getContentSize().height : 0; }

// A badge picture on `parent` with a count label at its centre; the label, or
// null without the picture.
engine::Label* addBadge(engine::Node* parent, const Vec2& topRight, engine::Sprite*& badge) {
    // The badge is handed back through the reference parameter, null when it was not added. The
    // label can be null even with a badge, so callers check the two separately.
    badge = engine::Sprite::create(kBadgePicture);
    if (!parent || !badge) {
        badge = nullptr;
        return nullptr;
    }
    // With the anchor at its own top-right corner, the badge hangs down and to the left of the
    // given point and its scale does not shift that corner.
    badge->setAnchorPoint(Vec2(1, 1));
    badge->setScale(kBadgeScale);
    badge->setPosition(topRight);
    parent->addChild(badge);
    engine::Label* label = engine::Label::createWithBMFont(kWhiteFont, "0");
    if (label) {
        label->setPosition(widthOf(badge) / 2, heightOf(badge) / 2);
        badge->addChild(label);
    }
    return label;
}

} // namespace

LobbyScene* LobbyMainLayer::createScene(int lobbyValue, PendingAction action) {
    // Must be written before the layer is created: computeFocusIndex reads it during init.
    LobbyState::entryValue = lobbyValue;
    LobbyScene* scene = LobbyScene::create(action);
    // Without a scene no layer is made, and if either one fails the caller gets null instead of a
    // half-built lobby.
    LobbyMainLayer* layer = scene ? create() : nullptr;
    if (!layer) {
        return nullptr;
    }
    scene->addChild(layer, 0, LobbyScene::MAIN_LAYER_TAG);
    return scene;
}

LobbyMainLayer* LobbyMainLayer::create() {
    auto* layer = new LobbyMainLayer();
    // The result of init goes to the helper along with the layer; createScene tests what comes
    // back for null.
    return engine::autoreleasedOrNull(layer, layer->init());
}

LobbyMainLayer::LobbyMainLayer() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // These two observers last as long as the layer, unlike those of onEnter, so the coin and gift
    // counts also follow changes while another scene lies over the lobby.
    centre->addObserver(this, &LobbyMainLayer::onUpdateShowingCoin, "MSG_UPDATE_SHOWING_COIN");
    centre->addObserver(
        this, [this](const engine::NotificationPayload&) { updateGiftCount(); }, "MSG_LOGOUT_END");
}

LobbyMainLayer::~LobbyMainLayer() {
    // The focus is shared state outside the layer, so it is put back to the first machine when the
    // layer goes.
    LobbyState::focusIndex = 0;
    // The centre's observers were registered with this pointer, so they must be gone before the
    // object is.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// Gives the position of the machine to focus. With five themes, entry value 3 gives 3; entry value
// -1 with the last played tag at position 2 gives 2. A tag that is not found leaves the index at
// 5, past the last position 4, and the result falls back to 0.
int LobbyMainLayer::computeFocusIndex() {
    const engine::Vector<SlotTheme*>& themes = SlotsController::getInstance()->getThemes();
    int index = LobbyState::entryValue;
    if (index == -1) {
        const std::string last =
            engine::UserDefault::getInstance()->getStringForKey(kLastPlayedKey, LobbyState::DEFAULT_LAST_PLAYED_TAG);
        index = 0;
        for (SlotTheme* theme : themes) {
            if (theme->tag == last) {
                break;
            }
            ++index;
        }
    }
    // The cast comes before the subtraction on purpose: an unsigned size of 0 minus 1 would wrap
    // to a huge number. As an int it is -1, so an empty list also gives 0.
    return index > static_cast<int>(themes.size()) - 1 ? 0 : index;
}

bool LobbyMainLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Set ahead of the builders below, so the shared focus is already right for whatever they
    // create.
    LobbyState::focusIndex = computeFocusIndex();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();

    if (engine::Sprite* background = engine::Sprite::create("bg_lobby.jpg")) {
        background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(background);
    }
    buildMachineList(visible);
    const std::vector<engine::MenuItem*> topBar = buildTopBar(visible);
    std::vector<engine::MenuItem*> buttons = buildCollectBar(visible);
    // The top bar is built first but its buttons go in last: the menu's order is social,
    // tournament, settings, coin store, gifts.
    buttons.insert(buttons.end(), topBar.begin(), topBar.end());
    engine::Vector<engine::MenuItem*> items;
    for (engine::MenuItem* button : buttons) {
        // makeButton returns null for a button it could not create, and such entries are dropped
        // before the menu is made.
        if (button) {
            items.pushBack(button);
        }
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    // With the menu at the origin, the positions given to the buttons count as positions in the
    // layer.
    menu->setPosition(Vec2::ZERO);
    addChild(menu);
    onsaleBanner = OnsaleBanner::create();
    if (onsaleBanner) {
        addChild(onsaleBanner, OnsaleBanner::Z);
    }
    // Both calls give the finished bars their first state. The login-status listener repeats the
    // first one later, and onEnter the second.
    updateFbMenuItem();
    updateCollectState();
    listenToEvents();

    // Scripted runs read who reached the lobby from the log.
    if (const Me* me = SlotsController::getInstance()->getMe()) {
        engine::log(kLogTag, "Player %s   Level %d   Coins %s", me->deviceId.c_str(), me->xpLevel,
                    Utils::toStringWithComma(me->coins).c_str());
    }
    return true;
}

// The shared way to make a button: every button made here reports to btnCallback, and the tag
// tells them apart. Callers must expect null. Of the buttons in this file, the collect button
// alone passes a disabled picture.
engine::MenuItemImage* LobbyMainLayer::makeButton(const char* normal, const char* pressed, int tag,
                                                  const char* disabled) {
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(normal, pressed, disabled, [this](engine::Ref* sender) { btnCallback(sender); });
    if (!item) {
        engine::log(kLogTag, "no button \"%s\": the lobby goes without it", normal);
        return nullptr;
    }
    item->setTag(tag);
    return item;
}

std::vector<engine::MenuItem*> LobbyMainLayer::buildTopBar(const engine::Size& visible) {
    engine::Sprite* bar = engine::Sprite::create("bg_top_tool_bar.png");
    // The top centre of the screen; with the anchor at the middle of its upper edge the bar hangs
    // from there, and the sums below start from this point.
    const Vec2 barTop(visible.width / 2, visible.height);
    if (bar) {
        bar->setAnchorPoint(Vec2(0.5f, 1));
        bar->setPosition(barTop);
        addChild(bar);
    }
    const float barWidth = widthOf(bar);
    // The middle of the bar's height, shared by the whole row. Without the bar picture it is the
    // screen's top edge.
    const float rowY = visible.height - heightOf(bar) / 2;

    // For a bar 1920 wide centred at 960, the settings button's right edge is at 960 + 960 - 40 =
    // 1880 and the coin store's left edge at 960 - 960 + 640 = 640.
    const float settingsX = barTop.x + barWidth / 2 - kTopBarGap;
    engine::MenuItemImage* settings = makeButton("bt_settings_nor.png", "bt_settings_hl.png", SETTINGS_TAG);
    giftsItem = makeButton("bt_gift_nor.png", "bt_gift_hl.png", GIFTS_TAG);
    const float coinShopX = barTop.x - barWidth / 2 + kCoinShopInset;
    engine::MenuItemImage* coinShop = makeButton("bt_buy_nor.png", "bt_buy_hl.png", COIN_SHOP_TAG);
    if (settings) {
        settings->setAnchorPoint(Vec2(1, 0.5f));
        settings->setPosition(settingsX, rowY);
    }
    if (giftsItem) {
        giftsItem->setAnchorPoint(Vec2(1, 0.5f));
        // Placed from the settings button's left edge: with settingsX 1880 and a settings button
        // 100 wide, the gifts button ends at 1880 - 100 - 40 = 1740.
        giftsItem->setPosition(settingsX - widthOf(settings) - kTopBarGap, rowY);
        giftsItem->setScale(kGiftsScale);
        buildGiftBadge();
    }
    if (coinShop) {
        coinShop->setAnchorPoint(Vec2(0, 0.5f));
        coinShop->setPosition(coinShopX, rowY);
    }
    // Halfway between the store's left edge and the settings button's right edge: from 640 and
    // 1880 the centre is 640 + 620 = 1260. The coin counter then sits at 640 - 230 = 410.
    buildExpBar(coinShopX + (settingsX - coinShopX) / 2, rowY);
    buildCoinCounter(coinShopX - kCounterLeftOfShop, rowY);
    // On a 1920 by 1080 screen this is (960 - 718, 1080 - 52) = (242, 1028). The coin flight in
    // LobbyExtras reads it from the shared state.
    LobbyState::coinFlyTarget =
        Vec2(visible.width / 2 - kCoinFlyTargetLeftOfCentre, visible.height - kCoinFlyTargetBelowTop);
    // Entries may be null here; init filters them out.
    return {settings, coinShop, giftsItem};
}

void LobbyMainLayer::buildExpBar(float x, float rowY) {
    engine::Sprite* frame = engine::Sprite::create("bg_exp_bar_lobby.png");
    // The fill and the star hang on the frame, so without it neither is built. A missing fill,
    // however, does not stop the star and its level.
    if (!frame) {
        return;
    }
    frame->setPosition(x, rowY);
    addChild(frame);
    // In the frame's own coordinates: the fill starts at this point and the star is centred on it.
    const Vec2 leftMiddle(0, heightOf(frame) / 2);
    if (engine::Sprite* fill = engine::Sprite::create("bg_exp_progress.png")) {
        expBar = engine::ProgressTimer::create(fill);
    }
    if (expBar) {
        expBar->setType(engine::ProgressTimer::Type::BAR);
        // Midpoint x 0 with a change rate of 1 across and 0 down makes the bar grow from its left
        // edge to the right at full height.
        expBar->setMidpoint(Vec2(0, 0));
        expBar->setBarChangeRate(Vec2(1, 0));
        expBar->setAnchorPoint(Vec2(0, 0.5f));
        expBar->setPosition(leftMiddle);
        expBar->setPercentage(SlotsController::getInstance()->getCurrentExpPercentage(0));
        frame->addChild(expBar);
    }
    engine::Sprite* star = engine::Sprite::create("ic_lobby_exp_star.png");
    if (!star) {
        return;
    }
    star->setPosition(leftMiddle);
    frame->addChild(star);
    const Me* me = SlotsController::getInstance()->getMe();
    // Level 0 is shown when there is no player record yet.
    const int level = me ? me->xpLevel : 0;
    if (engine::Label* label = engine::Label::createWithBMFont(kLobbyFont, Utils::to_string(level))) {
        label->setAlignment(engine::TextHAlignment::LEFT);
        label->setPosition(widthOf(star) / 2, heightOf(star) / 2);
        // Three digits need more room in the star: level 99 is drawn at 0.7, level 100 at 0.6.
        label->setScale(level < kThreeDigitLevel ? kLevelScale : kLevelScaleFrom100);
        star->addChild(label);
    }
}

void LobbyMainLayer::buildCoinCounter(float x, float rowY) {
    const Me* me = SlotsController::getInstance()->getMe();
    // Set even if the label cannot be made, and the label's first text comes from it, so the
    // stored count and the shown one start out equal.
    targetCoins = me ? me->coins : 0;
    coinLabel = engine::Label::createWithBMFont(kWhiteFont, Utils::toStringWithComma(targetCoins));
    if (coinLabel) {
        coinLabel->setPosition(x, rowY);
        addChild(coinLabel);
    }
}

void LobbyMainLayer::buildGiftBadge() {
    engine::Sprite* badge = nullptr;
    // The corner is in the button's own coordinates, as the badge is its child. The badge pointer
    // itself is not kept; later updates go through the label.
    giftBadgeLabel = addBadge(giftsItem, Vec2(widthOf(giftsItem), heightOf(giftsItem)), badge);
    // Replaces the label's initial "0" at once; the logout observer runs the same update later.
    updateGiftCount();
}

// Builds the bottom row and returns the social and tournament buttons for init's shared menu. The
// collect button is left out of the result because it sits in a menu of its own on the bar.
std::vector<engine::MenuItem*> LobbyMainLayer::buildCollectBar(const engine::Size& visible) {
    engine::Sprite* bar = engine::Sprite::create("bg_lobby_collect.png");
    if (bar) {
        bar->setAnchorPoint(Vec2(0.5f, 0));
        bar->setPosition(visible.width / 2, 0);
        addChild(bar, kCollectBarZ);
    }
    collectItem =
        makeButton("bt_lobby_collect_nor.png", "bt_lobby_collect_hl.png", COLLECT_TAG, "bt_lobby_collect_dis.png");
    if (collectItem && bar) {
        collectItem->setAnchorPoint(Vec2(0.5f, 0));
        collectItem->setPosition(widthOf(bar) / 2, 0);
        // A separate menu as the bar's child, so the button's position is measured within the bar
        // and it is drawn at the bar's depth.
        engine::Menu* collectMenu = engine::Menu::create({collectItem});
        collectMenu->setPosition(Vec2::ZERO);
        bar->addChild(collectMenu);
    }
    const float collectWidth = widthOf(collectItem);
    socialItem = makeButton("bt_facebbook_nor.png", "bt_facebbook_hl.png", SOCIAL_TAG);
    if (socialItem) {
        socialItem->setAnchorPoint(Vec2(1, 0));
        // The right edge meets the collect button's left edge, and the tournament button below
        // starts at its right edge. With a screen 1920 wide and a collect button 400 wide these
        // are 760 and 1160; without a collect button both meet at the centre.
        socialItem->setPosition(visible.width / 2 - collectWidth / 2, 0);
    }
    engine::MenuItemImage* tournament = makeButton("bt_tournament_nor.png", "bt_tournament_hl.png", TOURNAMENT_TAG);
    if (tournament) {
        tournament->setAnchorPoint(Vec2(0, 0));
        tournament->setPosition(visible.width / 2 + collectWidth / 2, 0);
        tournamentBadgeLabel =
            addBadge(tournament,
                     Vec2(widthOf(tournament) - kTournamentBadgeInsetX, heightOf(tournament) - kTournamentBadgeInsetY),
                     tournamentBadge);
        if (tournamentBadge) {
            // Hidden at first, since the count is not known yet: onEnter asks the server for it
            // and the reply goes to onTournamentCount.
            tournamentBadge->setVisible(false);
        }
    }
    if (bar) {
        // Made only with the bar, because the label is hung on it below. It starts empty and
        // hidden.
        collectLabel = engine::Label::createWithBMFont(kLobbyFont, "");
    }
    if (collectLabel) {
        collectLabel->setAnchorPoint(Vec2(0.5f, 0));
        collectLabel->setPosition(widthOf(bar) / 2, kCollectLabelY);
        collectLabel->setScale(kCollectLabelScale);
        collectLabel->setVisible(false);
        bar->addChild(collectLabel);
    }
    return {socialItem, tournament};
}

// Called at the end of init, after the builders, so a reply cannot reach a handler before the bars
// have been built.
void LobbyMainLayer::listenToEvents() {
    listenOn(this, "collectCB", [this](engine::EventCustom* reply) { onCollectCallback(reply); });
    listenOn(this, "getUnclaimedTournamentHistoryCountCB",
             [this](engine::EventCustom* reply) { onTournamentCount(reply); });
    listenOn(this, vorn::facebook::FacebookLoginStatusChangedNotification,
             [this](engine::EventCustom*) { updateFbMenuItem(); });
}

void LobbyMainLayer::onEnter() {
    engine::Layer::onEnter();
    // These observers are added on each entry and taken off in onExit. A name added here must be
    // added there too, or a return to the lobby would register it a second time.
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, &LobbyMainLayer::onAppResume, "MSG_APP_RESUME");
    centre->addObserver(this, &LobbyMainLayer::onGiftLoaded, "MSG_ON_GIFT_LOADED");
    centre->addObserver(this, &LobbyMainLayer::onCoinPurchased, "MSG_COIN_PURCHASED_OK");
    // The three spell counters share one handler, so a purchase of any of them is treated alike.
    for (const char* spell : {"MSG_UPDATE_BOMB_COUNT", "MSG_UPDATE_WILD_COUNT", "MSG_UPDATE_BOOST5_COUNT"}) {
        centre->addObserver(this, &LobbyMainLayer::onSpellPurchased, spell);
    }
    centre->addObserver(this, &LobbyMainLayer::onFreeCoinApplied, "MSG_ON_FREECOIN_APPLIED");
    // Asked on each entry, not once in init, so the badge is brought up to date after a visit to
    // another scene.
    SlotsKelvoClient::getInstance()->getUnclaimedTournamentHistoryCount();
    // Cleared on each entry, so a mark left from before the lobby was covered does not last past
    // the return.
    tournamentOpened = false;
    updateCollectState();
}

void LobbyMainLayer::onExit() {
    engine::Layer::onExit();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // The same seven names that onEnter registers. They are removed one by one because
    // removeAllObservers would also drop the constructor's two, which must go on working while the
    // lobby is covered.
    for (const char* name : {"MSG_APP_RESUME", "MSG_ON_GIFT_LOADED", "MSG_COIN_PURCHASED_OK", "MSG_UPDATE_BOMB_COUNT",
                             "MSG_UPDATE_WILD_COUNT", "MSG_UPDATE_BOOST5_COUNT", "MSG_ON_FREECOIN_APPLIED"}) {
        centre->removeObserver(this, name);
    }
}

} // namespace slots_kelvo
