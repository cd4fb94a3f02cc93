// The fruit-basket game's construction, loading and intro.

#include "bonus/fruit/FruitBasket.h"

#include "bonus/BonusNodes.h"
#include "bonus/fruit/FruitLayout.h"
#include "core/SpinResult.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <iterator>

namespace slots_kelvo {

using namespace fruit_layout;

namespace {

const char* const kTitle = "Zaduz Ozuvi Riziri";
const char* const kSheet = "games.plist";
const char* const kPlainBackground = "magic_basket_bg_no_shadow.jpg";
const char* const kIntro = "magic_basket_intro.png";
// Equal to SLIDE_SECONDS, so the start button begins to work just as the intro comes to rest. Keep
// the two in step.
constexpr float kIntroSeconds = 0.2f;

// The three armature exports the intro waits for.
const char* const FRUIT_BASKET_ANIMATION_RESOURCES[] = {"crazyfruitswheelparticlebegin.ExportJson",
                                                        "crazyfruitswheelparticlecycle.ExportJson",
                                                        "crazyfruitsgameelves.ExportJson"};

// Basket offsets from the centre of the visible area, baskets 0 to 11.
const engine::Vec2 kTabletBaskets[FruitRules::BASKETS] = {
    {-184, 454}, {168, 417}, {736, 372}, {-418, 157}, {-40, 90},   {330, 10},
    {655, 48},   {-456, -150}, {-34, -223}, {261, -415}, {650, -324}, {-32, -620}};
// The position in the list is the basket number, which also indexes the fruits and is added to the
// BASKET tags.
const engine::Vec2 kPhoneBaskets[FruitRules::BASKETS] = {
    {-140, 290}, {120, 205}, {270, 370}, {410, 185}, {615, 265},  {-380, 100},
    {-240, -160}, {-50, -5}, {160, -205}, {370, -25}, {620, -120}, {-40, -410}};

} // namespace

engine::Scene* FruitBasket::createScene(SlotTheme* theme, SpinResult* result) {
    return sceneFor(theme, result, create());
}

FruitBasket* FruitBasket::create() {
    auto* layer = new FruitBasket();
    return engine::autoreleasedOrNull(layer, layer->init());
}

FruitBasket::FruitBasket() : BonusGame("fruit", kTitle) {}

FruitBasket::~FruitBasket() = default;

bool FruitBasket::init() {
    return BonusGame::init();
}

// The plain background goes up at once, so there is a picture while the armatures load. initData
// must come before loadResouce, as it resets the counters that the loading then uses. The intro is
// started by the last load callback, not from here.
void FruitBasket::onEnter() {
    BonusGame::onEnter();
    addPicture(this, kPlainBackground, VisibleArea::now().centre(), 0, BACKGROUND);
    initData();
    loadResouce();
}

void FruitBasket::onExit() {
    BonusGame::onExit();
    unloadResource();
    getEventDispatcher()->removeEventListenersForTarget(this, true);
}

// Sets up a fresh round on each entry. The picks and the fruit in each basket are drawn here,
// before anything can be tapped, so later steps only reveal them.
void FruitBasket::initData() {
    resourcesToLoad = 0;
    resourcesLoaded = 0;
    prize = 0;
    const FruitRules::Round round = FruitRules::drawRound(random);
    lives = round.lives;
    fruits = round.fruits;
    // With no spin result the table is chosen for a bonus count of 0.
    scoreTable = FruitRules::scoreTableFor(spinResult ? spinResult->bonusCount : 0);
    const engine::Vec2* offsets = SlotsController::isIpad() ? kTabletBaskets : kPhoneBaskets;
    basketPositions.assign(offsets, offsets + FruitRules::BASKETS);
    openedBaskets.clear();
    busy = false;
    picksOver = false;
    shareChecked = false;
}

void FruitBasket::loadResouce() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    loadAnimationResource();
}

void FruitBasket::loadAnimationResource() {
    // The total is set before the first request, so a callback that arrives early is still counted
    // against all three files.
    resourcesToLoad = static_cast<int>(std::size(FRUIT_BASKET_ANIMATION_RESOURCES));
    resourcesLoaded = 0;
    for (const char* file : FRUIT_BASKET_ANIMATION_RESOURCES) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
            file, whileAlive([this](float) { onLoadAnimationResourceFinished(); }));
    }
}

void FruitBasket::onLoadAnimationResourceFinished() {
    // Equality holds for one callback only, the one that completes the set, so the intro is not
    // built twice. The running check keeps it from being built on a layer that has left the stage.
    if (++resourcesLoaded == resourcesToLoad && isRunning()) {
        showIntro();
    }
}

// Place the node where it should end before calling this: a node at x = 960 is put back to 560 and
// moves to 960 again. A null node is accepted, so the result of addPicture can be passed straight
// in.
void FruitBasket::slideIn(engine::Node* node, bool fade) const {
    if (!node) {
        return;
    }
    node->setPositionX(node->getPosition().x - SLIDE);
    engine::FiniteTimeAction* move = engine::MoveBy::create(SLIDE_SECONDS, engine::Vec2(SLIDE, 0));
    if (fade) {
        node->setOpacity(0);
        move = engine::Spawn::create(move, engine::FadeIn::create(SLIDE_SECONDS));
    }
    // The cast holds because both MoveBy and Spawn are interval actions. An instant action put in
    // their place would make it invalid.
    node->runAction(engine::EaseSineIn::create(static_cast<engine::ActionInterval*>(move)));
}

// busy holds off taps on the start button while the pieces slide, and _introShown tells
// onStartClicked that there is an intro to leave.
void FruitBasket::showIntro() {
    busy = true;
    _introShown = true;
    const VisibleArea area = VisibleArea::now();
    if (engine::Node* background = getChildByTag(BACKGROUND)) {
        background->setColor(engine::Color3B(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY));
    }
    slideIn(addPicture(this, kIntro, area.centre(), 1, INTRO), true);
    engine::Menu* menu = addMenu(this, 2, START_MENU);
    auto* start = engine::MenuItemImage::create("magic_basket_btn_start_nor.png", "magic_basket_btn_start_hl.png",
                                                [this](engine::Ref*) { onStartClicked(); });
    if (menu && start) {
        // The place is set before the slide, since slideIn takes the current position as the end
        // point.
        start->setPosition(area.fromCentre(START_RIGHT_OF_CENTRE, 0));
        menu->addChild(start);
        slideIn(start, true);
    }
    playSound("show_dialog.mp3");
    runAfter(this, kIntroSeconds, [this] { onShowIntroFinished(); });
}

void FruitBasket::onShowIntroFinished() {
    busy = false;
}

void FruitBasket::onStartClicked() {
    // The flag is cleared before the wheel is shown, so a second tap on the button cannot start
    // the wheel twice.
    if (busy || !_introShown) {
        return;
    }
    _introShown = false;
    hideIntro();
    showWheel();
    playSound("press_button.mp3");
}

// The greyed background goes along with the intro. The nodes are removed first, so the intro
// picture is off the screen when its texture is dropped.
void FruitBasket::hideIntro() {
    for (const int tag : {BACKGROUND, INTRO, START_MENU}) {
        removeChildByTag(tag);
    }
    dropTextures({kIntro});
}

void FruitBasket::unloadResource() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    dropTextures({"magic_basket_bg.jpg", kPlainBackground, "magic_basket_result.png", "magic_basket_spin_intro.png"});
    dropArmatureFiles({"crazyfruitsgameelves.ExportJson"});
}

// Needs initData to have filled the positions. A basket number outside the list, negative ones
// included, makes at() throw.
engine::Vec2 FruitBasket::basketPosition(int basket) const {
    return VisibleArea::now().centre() + basketPositions.at(static_cast<size_t>(basket));
}

// Gives the points that can usefully be tapped now, in world coordinates. Nothing is offered while
// busy. Otherwise the first menu that has items wins and only its first item is given; without
// such a menu, the baskets still closed are listed until the picks are over.
std::vector<engine::Vec2> FruitBasket::touchTargets() const {
    std::vector<engine::Vec2> targets;
    if (busy) {
        return targets;
    }
    for (const int menuTag : {START_MENU, SPIN_MENU, RESULT_MENU}) {
        const engine::Node* menu = getChildByTag(menuTag);
        if (menu && !menu->getChildren().empty() && (menuTag != RESULT_MENU || isResultShown())) {
            // The collect button is the menu's first item.
            targets.push_back(worldCentreOf(*menu->getChildren().at(0)));
            return targets;
        }
    }
    if (picksOver) {
        return targets;
    }
    for (int basket = 0; basket < FruitRules::BASKETS; ++basket) {
        const engine::Node* node = getChildByTag(BASKET + basket);
        const bool opened =
            std::find(openedBaskets.begin(), openedBaskets.end(), basket) != openedBaskets.end();
        // Before showBaskets has run there are no basket nodes, so the list stays empty.
        if (node && !opened) {
            targets.push_back(worldCentreOf(*node));
        }
    }
    return targets;
}

} // namespace slots_kelvo
