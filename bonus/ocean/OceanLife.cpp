// The ocean-bubble game's construction, resources and intro.

#include "bonus/ocean/OceanLife.h"

#include "bonus/BonusNodes.h"
#include "bonus/ocean/OceanLayout.h"
#include "bonus/ocean/OceanRules.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/textures/SpriteFrameCache.h"

#include <algorithm>

namespace slots_kelvo {

using namespace ocean_layout;

namespace {

const char* const kTitle = "Vevir Irorizir Oviz";
// onEnter and onExit both walk this list, so a sheet added here is loaded and released alike.
const char* const kSheets[] = {"ocean_game_ctrls.plist", "ocean_game_mainres.plist"};

} // namespace

engine::Scene* OceanLife::createScene(SlotTheme* theme, SpinResult* result) {
    return sceneFor(theme, result, create());
}

OceanLife* OceanLife::create() {
    auto* layer = new OceanLife();
    return engine::autoreleasedOrNull(layer, layer->init());
}

// Whichever machine started it, the game reports as "ocean".
OceanLife::OceanLife() : BonusGame("ocean", kTitle) {}

OceanLife::~OceanLife() = default;

bool OceanLife::init() {
    return BonusGame::init();
}

// The sheets go into the frame cache before anything is drawn, because the field later creates its
// fish and bubbles by frame name.
void OceanLife::onEnter() {
    BonusGame::onEnter();
    for (const char* sheet : kSheets) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    showIntro();
}

void OceanLife::onExit() {
    BonusGame::onExit();
    for (const char* sheet : kSheets) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    }
    dropTextures({"game_bg.jpg", "game_result.png", "game_intro.png"});
}

// Each moving part starts SLIDE above its final place and drops by that much. The intro picture
// starts 300 above the centre and ends on it; the button starts at 300 - 220 = 80 above and ends
// 220 below, where the result's button also stands.
void OceanLife::showIntro() {
    const VisibleArea area = VisibleArea::now();
    if (engine::Sprite* background = addPicture(this, "game_bg.jpg", area.centre(), 0, BACKGROUND)) {
        background->setColor(engine::Color3B(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY));
    }
    const engine::Vec2 drop(0, -SLIDE);
    moveAfter(addPicture(this, "game_intro.png", area.fromCentre(0, INTRO_ABOVE_CENTRE), 1, INTRO), 0, SLIDE_SECONDS,
              drop, false);
    const engine::Vec2 button = area.fromCentre(0, SLIDE - BUTTON_BELOW_CENTRE);
    moveAfter(addPicture(this, "ocean_game_ctrl_play.png", button, 3, START_LABEL), 0, SLIDE_SECONDS, drop, false);
    engine::Sprite* start = addPicture(this, "ocean_game_ctrl_button.png", button, 2, BUTTON);
    moveAfter(start, 0, SLIDE_SECONDS, drop, false);
    // The button is armed only after the slide. If its picture is missing, the layer carries the
    // timer instead, and armButton then finds no button and does nothing.
    runAfter(start ? static_cast<engine::Node*>(start) : this, SLIDE_SECONDS, [this] { onShowIntroFinished(); });
    playSound("show_dialog.mp3");
}

void OceanLife::onShowIntroFinished() {
    armButton(&OceanLife::onIntroButtonClicked);
}

// hideIntro has to come first: it removes BACKGROUND by tag, and showBubbles adds its own undimmed
// background under that same tag.
void OceanLife::onIntroButtonClicked() {
    hideIntro();
    showBubbles();
    playSound("press_button.mp3");
}

void OceanLife::hideIntro() {
    disarmButton();
    for (const int tag : {INTRO, BUTTON, START_LABEL, BACKGROUND}) {
        removeChildByTag(tag);
    }
}

// Serves the intro's and the result's button, which share the tag BUTTON. The flag drops before
// the action runs, so one arming runs its action at most once, however many taps arrive. Without a
// button nothing is armed.
void OceanLife::armButton(void (OceanLife::*action)()) {
    engine::Node* button = getChildByTag(BUTTON);
    if (!button) {
        return;
    }
    _buttonArmed = true;
    listenForTaps(button, [this, action](const engine::Vec2&) {
        if (_buttonArmed) {
            disarmButton();
            (this->*action)();
        }
    });
}

// Can be called when nothing is armed. The flag is cleared even if the button is gone, so
// touchTargets stops offering it.
void OceanLife::disarmButton() {
    _buttonArmed = false;
    if (engine::Node* button = getChildByTag(BUTTON)) {
        getEventDispatcher()->removeEventListenersForTarget(button);
    }
}

engine::SpriteBatchNode* OceanLife::field() const {
    return dynamic_cast<engine::SpriteBatchNode*>(getChildByTag(FIELD));
}

// Lists, in world coordinates, what a tap would act on now. An armed button rules out the bubbles.
// Otherwise the tests match those of onBubbleClicked: no targets while a pick is running or
// without lives, and none for picked bubbles, which are still in the batch though invisible. A
// change to one method's tests belongs in the other too.
std::vector<engine::Vec2> OceanLife::touchTargets() const {
    std::vector<engine::Vec2> targets;
    if (_buttonArmed) {
        if (const engine::Node* button = getChildByTag(BUTTON)) {
            targets.push_back(worldCentreOf(*button));
        }
        return targets;
    }
    const engine::SpriteBatchNode* bubbles = field();
    if (!_bubblesArmed || busy || lives <= 0 || !bubbles) {
        return targets;
    }
    for (int bubble = 0; bubble < OceanRules::BUBBLES; ++bubble) {
        const engine::Node* node = bubbles->getChildByTag(BUBBLE + bubble);
        if (node && std::find(pickedBubbles.begin(), pickedBubbles.end(), bubble) == pickedBubbles.end()) {
            targets.push_back(worldCentreOf(*node));
        }
    }
    return targets;
}

} // namespace slots_kelvo
