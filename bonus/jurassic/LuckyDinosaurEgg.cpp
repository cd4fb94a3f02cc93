// The dinosaur-egg game's construction, intro, eggs and a crack.

#include "bonus/jurassic/LuckyDinosaurEgg.h"

#include "bonus/BonusNodes.h"
#include "bonus/jurassic/DinosaurLayout.h"
#include "bonus/jurassic/DinosaurRules.h"
#include "core/SpinResult.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <string>

namespace slots_kelvo {

using namespace dinosaur_layout;

namespace {

const char* const kTitle = "Lucky Dinosaur Egg";
const char* const kSheet = "games.plist";
const char* const kBackground = "jurassic_game_bg.jpg";
const char* const kIntro = "jurassic_game_intro.jpg";
// Both loadResource and unloadResource walk this list, so a file added here is registered and
// released alike.
const char* const kArmatureFiles[] = {"jurassiceggsplit.ExportJson", "jurassiceggdie.ExportJson"};
const char* const kFont = "font_jurassic_game.fnt";

// A missing node, or one that is no label, is passed over, so a counter that could not be created
// does no harm here.
void setText(engine::Node* node, long long value) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(std::to_string(value));
    }
}

} // namespace

engine::Scene* LuckyDinosaurEgg::createScene(SlotTheme* theme, SpinResult* result) {
    return sceneFor(theme, result, create());
}

LuckyDinosaurEgg* LuckyDinosaurEgg::create() {
    auto* layer = new LuckyDinosaurEgg();
    return engine::autoreleasedOrNull(layer, layer->init());
}

LuckyDinosaurEgg::LuckyDinosaurEgg() : BonusGame("jurassic", kTitle) {}

LuckyDinosaurEgg::~LuckyDinosaurEgg() = default;

bool LuckyDinosaurEgg::init() {
    return BonusGame::init();
}

// Resources come before anything that uses them, and the whole round is drawn before the intro
// appears, so the player's taps do not affect which outcomes come.
void LuckyDinosaurEgg::onEnter() {
    BonusGame::onEnter();
    addPicture(this, kBackground, VisibleArea::now().centre(), 0, BACKGROUND);
    loadResource();
    initData();
    showIntro();
}

void LuckyDinosaurEgg::onExit() {
    BonusGame::onExit();
    unloadResource();
    // The true extends the removal to the children of this layer.
    getEventDispatcher()->removeEventListenersForTarget(this, true);
}

void LuckyDinosaurEgg::loadResource() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    for (const char* file : kArmatureFiles) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    }
}

void LuckyDinosaurEgg::unloadResource() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    dropTextures({"jurassic_game_result.jpg", kBackground});
    for (const char* file : kArmatureFiles) {
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
    }
}

// Fixes the tier from the bet on entering and draws the round. The two lists are indexed
// differently: eggTypes by the egg's place, eggResults by the order of cracking. If egg 7 is
// tapped first, it shows picture eggTypes[7] but gets eggResults[0].
void LuckyDinosaurEgg::initData() {
    tier = DinosaurRules::tierFor(SlotsController::getInstance()->getCurrentBet());
    const DinosaurRules::Round round = DinosaurRules::drawRound(tier, random);
    eggTypes = round.eggTypes;
    eggResults = round.eggResults;
    nextResult = 0;
    openedEggs.clear();
    score = 0;
    bombCount = 0;
}

// Layout index 1 selects the tablet table, here and wherever a picture scale is chosen.
engine::Vec2 LuckyDinosaurEgg::eggPosition(int egg) const {
    return eggFoot(VisibleArea::now(), egg, layoutIndex() == 1);
}

void LuckyDinosaurEgg::showIntro() {
    playSound("show_dialog.mp3");
    const VisibleArea area = VisibleArea::now();
    // The background is only tinted dark behind the intro; hideIntro removes it and showEggs adds
    // an untinted one under the same tag.
    if (engine::Node* background = getChildByTag(BACKGROUND)) {
        background->setColor(engine::Color3B(DARK, DARK, DARK));
    }
    slideDownFrom(addPicture(this, kIntro, area.centre(), 1, INTRO), SLIDE, SLIDE_SECONDS);
    engine::Menu* menu = addMenu(this, 2, START_MENU);
    auto* start = engine::MenuItemImage::create("jurassic_game_btn_start_nor.png", "jurassic_game_btn_start_hl.png",
                                                [this](engine::Ref*) { onStartClicked(); });
    if (menu && start) {
        start->setPosition(area.fromCentre(0, -START_BELOW_CENTRE));
        menu->addChild(start);
        slideDownFrom(start, SLIDE, SLIDE_SECONDS);
    }
    // Set last, once the button is in place; onStartClicked and touchTargets both depend on it.
    _introShown = true;
}

void LuckyDinosaurEgg::onStartClicked() {
    if (!_introShown) {
        return;
    }
    // Cleared before anything else happens, so a second tap on the button cannot lay out the eggs
    // twice.
    _introShown = false;
    playSound("press_button.mp3");
    hideIntro();
    showEggs();
}

// The nodes are removed first, so they no longer use the intro texture when it is dropped.
void LuckyDinosaurEgg::hideIntro() {
    for (const int tag : {BACKGROUND, INTRO, START_MENU}) {
        removeChildByTag(tag);
    }
    dropTextures({kIntro});
}

// Lays out the eggs with their shadows and the two counters. Taps are not accepted yet; that
// starts with onShowEggsFinished.
void LuckyDinosaurEgg::showEggs() {
    const VisibleArea area = VisibleArea::now();
    addPicture(this, kBackground, area.centre(), 0, BACKGROUND);
    const bool tablet = layoutIndex() == 1;
    const float scale = pictureScale(tablet);
    for (int i = 0; i < DinosaurRules::EGGS; ++i) {
        const engine::Vec2 foot = eggPosition(i);
        // The tag carries the egg's number, so the twelve eggs take tags 6 to 17, right up to
        // CRACKED_EGG at 18. Depth 5 puts an egg above its shadow at 3 and below the split at 6.
        engine::Sprite* egg = addPicture(
            this, "jurassic_game_egg_" + std::to_string(eggTypes[static_cast<size_t>(i)]) + ".png", foot, 5, EGG + i);
        engine::Sprite* shadow =
            addPicture(this, "jurassic_game_egg_shadow.png", foot + engine::Vec2(0, SHADOW_RISE), 3, SHADOW + i);
        // One delay serves both egg and shadow, so they appear together: a draw of 250 waits a
        // quarter of a second before the fade.
        const float delay = static_cast<float>(randomInRangeA(random(), 0, MOST_APPEAR_DELAY_MS)) / 1000.0f;
        for (engine::Sprite* sprite : {egg, shadow}) {
            if (sprite) {
                sprite->setScale(scale);
                // Anchored at the bottom centre, the sprite stands on its foot point, and the
                // wobble in crackEgg turns about that point.
                sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
                sprite->setOpacity(0);
                sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                           engine::FadeIn::create(APPEAR_SECONDS)));
            }
        }
    }
    runAfter(this, ARMED_AT, [this] { onShowEggsFinished(); });
    const CounterPlaces counters = counterPlaces(area, tablet);
    for (engine::Node* counter :
         {static_cast<engine::Node*>(addPicture(this, "jurassic_game_coin.png", counters.coin, 8, COIN)),
          static_cast<engine::Node*>(addLabel(this, kFont, "0", counters.score, 8, SCORE_LABEL)),
          static_cast<engine::Node*>(addPicture(this, "jurassic_game_bomb.png", counters.bomb, 8, BOMB)),
          static_cast<engine::Node*>(addLabel(this, kFont, "0", counters.bombLabel, 8, BOMB_LABEL))}) {
        if (counter) {
            counter->setScale(COUNTER_SCALE);
        }
    }
    // Anchored at its left edge, the score grows to the right, away from the coin, as it gains
    // digits.
    if (engine::Node* label = getChildByTag(SCORE_LABEL)) {
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
    }
    if (engine::Node* label = getChildByTag(BOMB_LABEL)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
}

// Resets the play flags before the eggs start to listen, so the first tap meets a clean state.
void LuckyDinosaurEgg::onShowEggsFinished() {
    cracking = false;
    gameOver = false;
    shareChecked = false;
    _armed = true;
    for (int i = 0; i < DinosaurRules::EGGS; ++i) {
        if (engine::Node* egg = getChildByTag(EGG + i)) {
            listenForTaps(egg, [this, egg](const engine::Vec2&) { onEggClicked(egg); });
        }
    }
}

// Accepts a tap only when the eggs are armed, no crack is running and the game is not over.
void LuckyDinosaurEgg::onEggClicked(engine::Node* egg) {
    if (!_armed || cracking || gameOver || !egg) {
        return;
    }
    // Undoes the tag offset: tag 9 is egg 3.
    const int number = egg->getTag() - EGG;
    // An egg already cracked stays closed to taps, and the second test keeps crackEgg from reading
    // past the last outcome.
    if (std::find(openedEggs.begin(), openedEggs.end(), number) != openedEggs.end() ||
        nextResult >= eggResults.size()) {
        return;
    }
    // While this is set, further taps are refused and touchTargets offers no eggs.
    cracking = true;
    // Entered before the crack runs, because updateScoreAndBomb takes the list's size as the
    // number of outcomes to count.
    openedEggs.push_back(number);
    crackEgg(egg, number);
}

void LuckyDinosaurEgg::crackEgg(engine::Node* egg, int number) {
    // The turns 5, -10, 10 and -5 add up to zero, so the egg ends upright after 0.2 seconds, well
    // before the split.
    egg->runAction(engine::Sequence::create(
        engine::RotateBy::create(WOBBLE_SECONDS, 5), engine::RotateBy::create(WOBBLE_SECONDS, -10),
        engine::RotateBy::create(WOBBLE_SECONDS, 10), engine::RotateBy::create(WOBBLE_SECONDS, -5)));
    // The outcome is taken now and copied into the timers below, since nextResult already points
    // to the next egg's.
    const int outcome = eggResults[nextResult++];
    const engine::Vec2 at = eggPosition(number);
    // All three timers start now and do not wait for each other, so their order rests on the
    // constants: split at 0.6, reveal at 1.2, end at 1.5 seconds. The dinosaur's end comes at 2.5,
    // leaving it a second longer on screen.
    runAfter(this, SPLIT_AT, [this, at] { showEggSplit(at); });
    runAfter(this, REVEAL_AT, [this, number, at, outcome] { revealEgg(number, at, outcome, false); });
    runAfter(this, outcome == DinosaurRules::DINOSAUR ? DINOSAUR_CRACKED_AT : CRACKED_AT,
             [this, outcome] { onEggCrackFinished(outcome); });
}

void LuckyDinosaurEgg::showEggSplit(const engine::Vec2& at) {
    playSound("jurassic_game_break.mp3");
    // Anchored and scaled like the egg, so the split covers it from the same foot point.
    if (engine::Armature* split = addArmature(this, "jurassiceggsplit", at, 6, SPLIT)) {
        split->setScale(pictureScale(layoutIndex() == 1));
        split->setAnchorPoint(engine::Vec2(0.5f, 0));
        // The two -1 values leave blending time and looping to the movement's own data.
        split->getAnimation()->play("jurassiceggsplit", -1, -1);
    }
}

// Counts from the first outcome each time instead of adding the latest, so a repeated call does
// not count an egg twice. With eggs 7 and 2 opened, the first two outcomes are counted, whatever
// the egg numbers.
void LuckyDinosaurEgg::updateScoreAndBomb() {
    const DinosaurRules::Found found = DinosaurRules::countOpened(eggResults, static_cast<int>(openedEggs.size()));
    score = found.score;
    bombCount = found.bombs;
    setText(getChildByTag(SCORE_LABEL), score);
    setText(getChildByTag(BOMB_LABEL), bombCount);
}

// Gives the points where a tap would do something now: the single button of an open menu,
// otherwise the uncracked eggs, or nothing while taps are refused.
std::vector<engine::Vec2> LuckyDinosaurEgg::touchTargets() const {
    std::vector<engine::Vec2> targets;
    for (const int menuTag : {START_MENU, RESULT_MENU}) {
        const engine::Node* menu = getChildByTag(menuTag);
        // A menu counts only while its own screen is up, so a start menu that was already used is
        // not offered.
        if (menu && !menu->getChildren().empty() && (menuTag == START_MENU ? _introShown : isResultShown())) {
            // The start or collect button is the menu's first item.
            targets.push_back(worldCentreOf(*menu->getChildren().at(0)));
            return targets;
        }
    }
    // The same flags as in onEggClicked; a change to one test belongs in the other too.
    if (!_armed || cracking || gameOver) {
        return targets;
    }
    for (int egg = 0; egg < DinosaurRules::EGGS; ++egg) {
        const engine::Node* node = getChildByTag(EGG + egg);
        if (node && std::find(openedEggs.begin(), openedEggs.end(), egg) == openedEggs.end()) {
            targets.push_back(worldCentreOf(*node));
        }
    }
    return targets;
}

} // namespace slots_kelvo
