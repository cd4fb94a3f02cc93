// The farm game's construction, intro and field of grass tiles.

#include "bonus/farm/FarmGame.h"

#include "bonus/BonusNodes.h"
#include "bonus/BonusPrize.h"
#include "bonus/farm/FarmLayout.h"
#include "core/SpinResult.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "state/SlotsController.h"

#include <string>

namespace slots_kelvo {

using namespace farm_layout;

namespace {

const char* const kTitle = "Find Match Game";
const char* const kSheet = "games.plist";
const char* const kGrassFile = "grass.ExportJson";
const char* const kBackground = "farm_game_bg.jpg";
const char* const kIntro = "farm_game_intro.png";
const char* const kResult = "farm_game_result.png";

} // namespace

engine::Scene* FarmGame::createScene(SlotTheme* theme, SpinResult* result) {
    return sceneFor(theme, result, create());
}

FarmGame* FarmGame::create() {
    auto* layer = new FarmGame();
    return engine::autoreleasedOrNull(layer, layer->init());
}

FarmGame::FarmGame() : BonusGame("farm", kTitle) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kGrassFile);
}

FarmGame::~FarmGame() {
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kGrassFile);
}

bool FarmGame::init() {
    return BonusGame::init();
}

void FarmGame::onEnter() {
    BonusGame::onEnter();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // Loaded ahead so that the pictures are in the cache when their nodes are made. hideIntro
    // drops the intro's, onExit the other two.
    for (const char* picture : {kBackground, kIntro, kResult}) {
        textures->addImage(picture);
    }
    showIntro();
    // Setting this after showIntro is fine, since it is first read when a tile is opened.
    tierMultiplier = FarmRules::tierMultiplierFor(spinResult ? spinResult->bonusCount : 0);
}

void FarmGame::onExit() {
    BonusGame::onExit();
    dropTextures({kBackground, kResult});
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
}

void FarmGame::showIntro() {
    const VisibleArea area = VisibleArea::now();
    if (engine::Sprite* background = addPicture(this, kBackground, area.centre(), 0, BACKGROUND)) {
        background->setColor(engine::Color3B(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY));
    }
    const engine::Vec2 drop(0, -SLIDE);
    moveAfter(addPicture(this, kIntro, area.fromCentre(0, SLIDE), 1, INTRO), 0, SLIDE_SECONDS, drop, false);
    engine::Menu* menu = addMenu(this, 1, MENU);
    auto* start = engine::MenuItemImage::create("farm_game_start_nor.png", "farm_game_start_hl.png",
                                                [this](engine::Ref* sender) { btnCallback(sender); });
    if (menu && start) {
        // The menu slides as a whole, apart from the panel, so the button gets its final place
        // plus SLIDE: with SLIDE 800 and START_BELOW_CENTRE 200 it starts 600 above the centre and
        // ends 200 below it.
        start->setPosition(area.fromCentre(0, SLIDE - START_BELOW_CENTRE));
        start->setScale(BUTTON_SCALE);
        menu->addChild(start, 0, START_BUTTON);
        moveAfter(menu, 0, SLIDE_SECONDS, drop, false);
    }
    playSound("show_dialog.mp3");
}

// Frees the tags MENU and BACKGROUND, which showGrass gives to its own nodes; were the old ones
// still there, a search by tag could find them instead. The background goes too because the field
// uses a new one that is not greyed.
void FarmGame::hideIntro() {
    for (const int tag : {INTRO, MENU, BACKGROUND}) {
        removeChildByTag(tag);
    }
    dropTextures({kIntro});
}

// Goes by tag: start, one of the tiles, or the button that collects. A sender that is no node gets
// -1, and _fieldShown stops a second tap on start from building the field twice.
void FarmGame::btnCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button ? button->getTag() : -1;
    if (tag == START_BUTTON && !_fieldShown) {
        playSound("press_button.mp3");
        hideIntro();
        showGrass();
    } else if (tag >= TILE && tag < TILE + FarmRules::TILES) {
        ongrassclicked(tag - TILE);
    } else if (tag == BACK_BUTTON) {
        onCollectClicked();
    }
}

// MENU is the tag of the intro's menu and of the field's, so _fieldShown decides whether the one
// found holds the tiles; before the field and after hideGameItem the answer is null.
engine::Menu* FarmGame::grassMenu() const {
    return _fieldShown ? dynamic_cast<engine::Menu*>(getChildByTag(MENU)) : nullptr;
}

void FarmGame::showGrass() {
    const VisibleArea area = VisibleArea::now();
    addPicture(this, kBackground, area.centre(), 0, BACKGROUND);
    const bool tablet = SlotsController::isIpad();
    engine::Menu* menu = addMenu(this, 10, MENU);
    for (int i = 0; i < FarmRules::TILES; ++i) {
        auto* tile = engine::MenuItemImage::create("farm_game_grass.png", "farm_game_grass.png",
                                                   [this](engine::Ref* sender) { btnCallback(sender); });
        if (menu && tile) {
            tile->setPosition(tilePlace(i, area.centre().x, tablet));
            menu->addChild(tile, 0, TILE + i);
        }
    }
    // The kinds are drawn for the whole field before the first tap. tileKinds and tileValues share
    // the tile's index, and the values are kept without the tier multiplier.
    tileKinds = FarmRules::drawTiles(random);
    tileValues.clear();
    for (int i = 0; i < FarmRules::TILES; ++i) {
        const int kind = tileKinds[static_cast<size_t>(i)];
        engine::Sprite* animal = addPicture(this, "farm_game_s_" + std::to_string(kind) + ".png",
                                            animalPlace(i, area.centre().x, tablet), ANIMAL_Z, ANIMAL + i);
        if (animal) {
            animal->setVisible(false);
        }
        tileValues.push_back(FarmRules::FARM_SCORE_ARRAY[static_cast<size_t>(kind)]);
    }
    _fieldShown = true;
}

void FarmGame::ongrassclicked(int tile) {
    engine::Menu* menu = grassMenu();
    auto* item = menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(TILE + tile)) : nullptr;
    if (!menu || !menu->isEnabled() || !item || !item->isEnabled() || found.over()) {
        return;
    }
    // The menu's enabled flag is the lock between taps: it is off from here until onAnimalShown
    // has finished with the tile, while the item's own flag stays off so that a tile opens once.
    menu->setEnabled(false);
    // Read before the grass picture is swapped for an empty sprite, as the swap may change the
    // item's size and the armature has to sit in the middle of the old one.
    const engine::Size size = item->getContentSize();
    item->setNormalImage(engine::Sprite::create());
    item->setEnabled(false);
    playSound("farm_1.mp3");
    if (engine::Armature* grass = addArmature(item, "grass", {size.width / 2, size.height / 2}, 0)) {
        grass->getAnimation()->play("grass", -1, -1);
    }
    engine::Node* animal = getChildByTag(ANIMAL + tile);
    const int value = tileValues[static_cast<size_t>(tile)];
    engine::Label* label = nullptr;
    if (animal) {
        // Transparent first, then visible, so the animal is not seen until the fade below.
        animal->setOpacity(0);
        animal->setVisible(true);
        animal->setLocalZOrder(OPENED_ANIMAL_Z);
        label = addLabel(animal, "font_farm_game.fnt", std::to_string(value * tierMultiplier), {VALUE_X, VALUE_Y}, 1);
        if (label) {
            label->setScale(VALUE_SCALE);
            label->setVisible(false);
        }
    }
    // Recorded before the animation, so found.over() is already true while the animal of a winning
    // tile is still appearing, and touchTargets offers no more tiles.
    found.recordClicked(tile, tileKinds[static_cast<size_t>(tile)]);
    auto shown = engine::CallFunc::create([this, label, tile] { onAnimalShown(label, tile); });
    // With no animal picture the layer runs the step, or the menu would stay locked.
    if (!animal) {
        runAction(shown);
        return;
    }
    // The jump has no shift of its own, so the animal lands where it started; the fade runs beside
    // it, and what follows waits for the longer of the two.
    animal->runAction(engine::Sequence::create(
        engine::DelayTime::create(ANIMAL_DELAY),
        engine::Spawn::create(engine::JumpBy::create(JUMP_SECONDS, engine::Vec2::ZERO, JUMP_HEIGHT, 1),
                              engine::Sequence::create(engine::DelayTime::create(FADE_DELAY),
                                                       engine::FadeIn::create(FADE_SECONDS))),
        engine::DelayTime::create(SHOWN_DELAY), shown));
}

// Ends the tap in one of three ways: a third tile of a kind pulses the triple and reports the
// prize, a second pulses the pair and then unlocks the menu, a first unlocks it at once.
void FarmGame::onAnimalShown(engine::Label* value, int tile) {
    if (value) {
        value->setVisible(true);
    }
    engine::Menu* menu = grassMenu();
    const int kind = tileKinds[static_cast<size_t>(tile)];
    const std::vector<int>& ofKind = found.foundTiles[static_cast<size_t>(kind)];
    if (checkGameFinish(tile)) {
        playSound("farm_3.mp3");
        for (size_t i = 0; i < ofKind.size(); ++i) {
            engine::Node* animal = getChildByTag(ANIMAL + ofKind[i]);
            // The sequences have equal length, so the last one is enough to report; without this
            // test the prize would be reported once per animal. The layer stands in for a missing
            // animal so that the callback still runs.
            const bool last = i + 1 == ofKind.size();
            engine::Node* actor = animal ? animal : this;
            actor->runAction(engine::Sequence::create(
                engine::DelayTime::create(TRIPLE_DELAY), engine::ScaleTo::create(TRIPLE_SECONDS, TRIPLE_SCALE),
                engine::ScaleTo::create(TRIPLE_SECONDS, 1.0f), engine::DelayTime::create(TRIPLE_AFTER),
                engine::CallFunc::create([this, last] {
                    if (last) {
                        reportResult();
                    }
                })));
        }
    } else if (checkTwoSame(tile) >= 0) {
        for (size_t i = 0; i < ofKind.size(); ++i) {
            engine::Node* animal = getChildByTag(ANIMAL + ofKind[i]);
            const bool first = i == 0;
            engine::Node* actor = animal ? animal : this;
            actor->runAction(engine::Sequence::create(
                engine::DelayTime::create(PAIR_DELAY), engine::ScaleTo::create(PAIR_SECONDS, PAIR_SCALE),
                engine::ScaleTo::create(PAIR_SECONDS, 1.0f), engine::CallFunc::create([menu, first] {
                    if (first && menu) {
                        menu->setEnabled(true);
                    }
                })));
        }
    } else if (menu) {
        menu->setEnabled(true);
    }
}

int FarmGame::checkTwoSame(int tile) const {
    const int kind = tileKinds[static_cast<size_t>(tile)];
    // The kind is an index and may be 0, so -1 stands for no pair.
    return found.foundTiles[static_cast<size_t>(kind)].size() == 2 ? kind : -1;
}

bool FarmGame::checkGameFinish(int tile) {
    // Only the tile just opened can make the first triple.
    if (!found.over()) {
        return false;
    }
    // The value belongs to the kind, so the last tile's value is that of the whole triple.
    resultValue = tileValues[static_cast<size_t>(tile)];
    return true;
}

void FarmGame::reportResult() {
    // resultValue lacks the tier multiplier, so it is passed here; in ongrassclicked it was
    // multiplied in for the label alone.
    reportPrize(bonusPrize(resultValue, SlotsController::getInstance()->getCurrentBet(), spinResult->multiplier,
                           tierMultiplier));
}

void FarmGame::hideGameItem() {
    removeChildByTag(MENU);
    for (int i = 0; i < FarmRules::TILES; ++i) {
        removeChildByTag(ANIMAL + i);
    }
    // From here on grassMenu gives null, and a tile tap that still arrives is ignored.
    _fieldShown = false;
}

std::vector<engine::Vec2> FarmGame::touchTargets() const {
    std::vector<engine::Vec2> targets;
    const engine::Node* panel = getChildByTag(RESULT_PANEL);
    if (panel) {
        const engine::Node* menu = panel->getChildByTag(MENU);
        const engine::Node* back = menu ? menu->getChildByTag(BACK_BUTTON) : nullptr;
        if (back && isResultShown()) {
            targets.push_back(worldCentreOf(*back));
        }
        // An open panel ends the search even when its button is not ready, as the tiles must not
        // be offered then.
        return targets;
    }
    const engine::Menu* menu = dynamic_cast<const engine::Menu*>(getChildByTag(MENU));
    if (!menu || !menu->isEnabled() || found.over()) {
        return targets;
    }
    for (const engine::Node* child : menu->getChildren()) {
        const auto* item = dynamic_cast<const engine::MenuItem*>(child);
        if (item && item->isEnabled() && (_fieldShown || item->getTag() == START_BUTTON)) {
            targets.push_back(worldCentreOf(*item));
        }
    }
    return targets;
}

} // namespace slots_kelvo
