// The pirate-barrel game's construction, resources, intro and buttons.

#include "bonus/pirates/BeatPirates.h"

#include "bonus/BonusNodes.h"
#include "bonus/pirates/PirateLayout.h"
#include "core/SpinResult.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

#include <algorithm>

namespace slots_kelvo {

using namespace pirate_layout;

namespace {

const char* const kTitle = "Rizi Vevador Ozid";
const char* const kSheet = "games.plist";
const char* const kBackground = "pirates_game_bg.jpg";
const char* const kIntro = "pirates_game_intro.png";
const char* const kResult = "pirates_game_result.png";
const char* const kBombSound = "pirate_bomb.mp3";
const char* const kArmatureFiles[] = {"pirateswater.ExportJson", "piratesgame.ExportJson", "firing.ExportJson",
                                      "heartbroke.ExportJson"};

} // namespace

engine::Scene* BeatPirates::createScene(SlotTheme* theme, SpinResult* result) {
    return sceneFor(theme, result, create());
}

BeatPirates* BeatPirates::create() {
    auto* layer = new BeatPirates();
    return engine::autoreleasedOrNull(layer, layer->init());
}

BeatPirates::BeatPirates() : BonusGame("pirates", kTitle) {
    // The armature files are registered for the object's whole life, while the sheet, pictures and
    // sound follow onEnter and onExit. The destructor walks the same array, so each file added
    // here is also removed.
    for (const char* file : kArmatureFiles) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    }
}

BeatPirates::~BeatPirates() {
    for (const char* file : kArmatureFiles) {
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
    }
}

bool BeatPirates::init() {
    return BonusGame::init();
}

void BeatPirates::onEnter() {
    BonusGame::onEnter();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    for (const char* picture : {kBackground, kIntro, kResult}) {
        textures->addImage(picture);
    }
    engine::SimpleAudioEngine::getInstance()->preloadEffect(kBombSound);
    showIntro();
    // A missing spin result counts as a bonus count of 0, which gives the factor 1. The factor has
    // to be set before the first shot, since both the shown values and the prize use it.
    tierMultiplier = PirateRules::tierMultiplierFor(spinResult ? spinResult->bonusCount : 0);
}

void BeatPirates::onExit() {
    BonusGame::onExit();
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    dropTextures({kBackground, kResult});
    engine::SimpleAudioEngine::getInstance()->unloadEffect(kBombSound);
}

void BeatPirates::showIntro() {
    const VisibleArea area = VisibleArea::now();
    if (engine::Sprite* background = addPicture(this, kBackground, area.centre(), 0, BACKGROUND)) {
        background->setColor(engine::Color3B(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY));
    }
    // Panel and menu start SLIDE too high and move down by the same amount. The button is placed
    // at 200 - 190 = 10 above the centre and so comes to rest 190 below it.
    const engine::Vec2 drop(0, -SLIDE);
    moveAfter(addPicture(this, kIntro, area.fromCentre(0, SLIDE), 50, INTRO), 0, SLIDE_SECONDS, drop, false);
    engine::Menu* menu = addMenu(this, 100, MENU);
    auto* start = engine::MenuItemImage::create("pirates_game_start_nor.png", "pirates_game_start_hl.png",
                                                [this](engine::Ref* sender) { btnCallback(sender); });
    if (menu && start) {
        start->setPosition(area.fromCentre(0, SLIDE - START_BELOW_CENTRE));
        menu->addChild(start, 0, START_BUTTON);
        moveAfter(menu, 0, SLIDE_SECONDS, drop, false);
    }
    playSound("show_dialog.mp3");
}

// Serves both the start and the collect button and tells them apart by tag; a sender that is not a
// node gets -1 and matches neither. The _fieldShown test keeps a repeated start from building a
// second field.
void BeatPirates::btnCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button ? button->getTag() : -1;
    if (tag == START_BUTTON && !_fieldShown) {
        playSound("press_button.mp3");
        hideIntro();
        showBarrel();
    } else if (tag == COLLECT_BUTTON) {
        onCollectClicked();
    }
}

void BeatPirates::hideIntro() {
    // The greyed background goes too, because showBarrel adds a bright one under the same tag. The
    // intro's texture is dropped only after the sprite that shows it has been removed.
    for (const int tag : {INTRO, MENU, BACKGROUND}) {
        removeChildByTag(tag);
    }
    dropTextures({kIntro});
}

std::vector<engine::Vec2> BeatPirates::touchTargets() const {
    std::vector<engine::Vec2> targets;
    const engine::Node* panel = getChildByTag(RESULT_PANEL);
    // The result panel decides which screen is meant: with it, the menu is looked up inside the
    // panel and the collect button is wanted; without it, the menu is the layer's own and holds
    // the start button.
    const engine::Node* menu = panel ? panel->getChildByTag(MENU) : getChildByTag(MENU);
    const engine::Node* button = menu ? menu->getChildByTag(panel ? COLLECT_BUTTON : START_BUTTON) : nullptr;
    if (button && (!panel || isResultShown())) {
        targets.push_back(worldCentreOf(*button));
        return targets;
    }
    // The same states in which onBarrelClicked refuses a tap, so no barrel is offered that would
    // not react.
    if (!_fieldShown || busy || round.over()) {
        return targets;
    }
    for (int barrel = 0; barrel < PirateRules::BARRELS; ++barrel) {
        const engine::Node* node = getChildByTag(BARREL + barrel);
        // A shot barrel keeps its node until hideBarrel, so finding the node is not enough and
        // hitBarrels must be checked too.
        if (node && std::find(hitBarrels.begin(), hitBarrels.end(), barrel) == hitBarrels.end()) {
            targets.push_back(worldCentreOf(*node));
        }
    }
    return targets;
}

} // namespace slots_kelvo
