// The gold-mining game's construction and what a player may touch.

#include "bonus/grich/GoldenMiner.h"

#include "bonus/BonusNodes.h"
#include "bonus/grich/GoldLayout.h"
#include "core/SpinResult.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace gold_layout;

namespace {

const char* const kTitle = "Golden Miner";
const char* const kSheet = "games.plist";
const char* const kSleepFile = "goldenminersleep.ExportJson";

} // namespace

engine::Scene* GoldenMiner::createScene(SlotTheme* theme, SpinResult* result) {
    return sceneFor(theme, result, create(result));
}

GoldenMiner* GoldenMiner::create(SpinResult* result) {
    auto* layer = new GoldenMiner();
    return engine::autoreleasedOrNull(layer, layer->init(result));
}

// Loads the sleeping miner's armature and the picture sheet before init builds the nodes. The
// destructor gives both back.
GoldenMiner::GoldenMiner() : BonusGame("grich", kTitle) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kSleepFile);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

// Also drops the hole and shine exports, which are not added by the constructor but by
// onCarArrived once the start cart is in.
GoldenMiner::~GoldenMiner() {
    dropArmatureFiles({"grichjewelshine.ExportJson", "goldenhole.ExportJson", kSleepFile,
                       "goldenminerwork.ExportJson"});
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
}

// Builds the still scene: background, corner pictures, sleeping miner and an empty menu for the
// holes. The cart is left to onEnter. A missing picture is skipped and does not make init fail.
bool GoldenMiner::init(SpinResult* result) {
    if (!BonusGame::init()) {
        return false;
    }
    setSpinResult(result);
    // Without a result the bonus count is taken as 0, which gives the base values unchanged.
    holeScores = GoldRules::holeScores(result ? result->bonusCount : 0);
    const VisibleArea area = VisibleArea::now();
    background = addPicture(this, "game_bg.jpg", area.centre(), 0);
    const float backgroundWidth = background ? background->getContentSize().width : 0;
    // Shrinks only, and never stretches: a background 2000 wide on a visible width of 1500 gives
    // 0.75, while a narrower one gives 1. A missing background has width 0 and also gives 1, so
    // there is no division by zero.
    widthScale = backgroundWidth > area.size.width ? area.size.width / backgroundWidth : 1;
    if (engine::Sprite* left = addPicture(this, "game_bg_left.png", engine::Vec2(0, area.size.height), DECORATION_Z)) {
        // Anchored by its own corner, as is the right one, so both sit flush with the top of the
        // screen whatever their size.
        left->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    }
    if (engine::Sprite* right = addPicture(this, "game_bg_right.png",
                                           engine::Vec2(area.size.width, area.size.height), DECORATION_Z)) {
        right->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    }
    // The miner is a child of the background and his place is counted from its corner, so without
    // a background he is left out. The sleepingMiner pointer then stays null, and onCarArrived
    // tests for that.
    if (background) {
        sleepingMiner = addPicture(background, "ic_gm_sleeping.png", SLEEPING_AT[SlotsController::isIpad() ? 1 : 0], 0);
    }
    if (sleepingMiner) {
        sleepingMiner->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        const engine::Size size = sleepingMiner->getContentSize();
        // The animation hangs on the miner's picture, with its bottom centre near the middle of
        // the picture's top edge.
        if (engine::Armature* sleeping =
                addArmature(sleepingMiner, "goldenminersleep",
                            engine::Vec2(size.width / 2, size.height) + SLEEPING_ARMATURE_OFFSET, 0)) {
            sleeping->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
            sleeping->getAnimation()->play("goldenminersleep");
        }
    }
    holeMenu = addMenu(this, HOLES_Z);
    return true;
}

// The base class enters first, then the cart drives in with the start panel. No round begins until
// showGame is called from there.
void GoldenMiner::onEnter() {
    BonusGame::onEnter();
    showCar(true);
}

// The scale serves as the ready sign. The button is created at twice its size and shrinks to 1
// after its wait, so it is live from about 2.5 + 0.3 = 2.8 s after showCar. Disabling it, as
// endGame does, makes it dead again.
engine::MenuItem* GoldenMiner::liveCartButton() const {
    return cartButton && cartButton->isEnabled() && cartButton->getScale() <= 1 ? cartButton : nullptr;
}

// Gives the world centres of what would accept a tap right now. A live cart button is the sole
// target; otherwise the holes count, but not between rounds or during a dig. An empty list means
// the player has to wait.
std::vector<engine::Vec2> GoldenMiner::touchTargets() const {
    std::vector<engine::Vec2> targets;
    if (const engine::MenuItem* button = liveCartButton()) {
        targets.push_back(worldCentreOf(*button));
        return targets;
    }
    if (!holesLive || digging) {
        return targets;
    }
    for (const engine::MenuItemImage* hole : holes) {
        if (hole->isEnabled() && hole->isVisible()) {
            targets.push_back(worldCentreOf(*hole));
        }
    }
    return targets;
}

} // namespace slots_kelvo
