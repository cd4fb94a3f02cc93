// The candy game's construction, intro and buttons.

#include "bonus/candy/CandyMonster.h"

#include "bonus/BonusNodes.h"
#include "bonus/candy/CandyLayout.h"
#include "core/SpinResult.h"
#include "engine/actions/MoveBy.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace slots_kelvo {

using namespace candy_layout;

namespace {

const char* const kTitle = "Candy Monster Game";
const char* const kSheet = "games.plist";
const char* const kArmatureFiles[] = {"gamemonster.ExportJson", "candyclick.ExportJson"};

} // namespace

engine::Scene* CandyMonster::createScene(SlotTheme* theme, SpinResult* result) {
    return sceneFor(theme, result, create());
}

CandyMonster* CandyMonster::create() {
    auto* layer = new CandyMonster();
    return engine::autoreleasedOrNull(layer, layer->init());
}

CandyMonster::CandyMonster() : BonusGame("candy", kTitle) {
    for (const char* file : kArmatureFiles) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    }
}

CandyMonster::~CandyMonster() {
    for (const char* file : kArmatureFiles) {
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
    }
}

bool CandyMonster::init() {
    return BonusGame::init();
}

// The rounds are drawn here, before the intro appears, so nothing the player does later can change
// what the pots hold. A missing spin result counts as a bonus count of 0, which gives the
// multiplier 1.
void CandyMonster::onEnter() {
    BonusGame::onEnter();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    tierMultiplier = CandyRules::tierMultiplierFor(spinResult ? spinResult->bonusCount : 0);
    initRound();
    showIntro();
}

void CandyMonster::onExit() {
    BonusGame::onExit();
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
}

void CandyMonster::initRound() {
    rounds = CandyRules::initRound(random);
}

void CandyMonster::showIntro() {
    const VisibleArea area = VisibleArea::now();
    background = addPicture(this, "candy_bg.jpg", area.centre(), 0);
    if (background) {
        background->setColor(engine::Color3B(DIM_GREY, DIM_GREY, DIM_GREY));
    }
    // The panel starts PANEL_ABOVE over the top edge and is moved down by half the height plus
    // PANEL_ABOVE, so it stops at the centre: with a height of 640 and PANEL_ABOVE 100 it starts
    // 420 above the centre and moves by -420. The start button sits in the panel's own menu and
    // slides with it.
    introPanel = addPicture(this, "candy_intro.png", engine::Vec2(area.centre().x, area.top() + PANEL_ABOVE), 0);
    if (introPanel) {
        engine::Menu* menu = addMenu(introPanel, 1);
        startButton = engine::MenuItemImage::create("candy_btn_start_nor.png", "candy_btn_start_hl.png",
                                                    [this](engine::Ref* sender) { btnCallback(sender); });
        if (startButton) {
            startButton->setPosition(START_IN_PANEL);
            menu->addChild(startButton);
        }
        introPanel->runAction(
            engine::MoveBy::create(PANEL_SECONDS, engine::Vec2(0, -(area.size.height / 2 + PANEL_ABOVE))));
    }
    playSound("show_dialog.mp3");
}

void CandyMonster::btnCallback(engine::Ref* sender) {
    // Once hideIntro has run startButton is null, and collectButton is null until the result, so a
    // null sender would otherwise match one of them below.
    if (!sender) {
        return;
    }
    if (sender == startButton) {
        playSound("press_button.mp3");
        hideIntro();
        showGameScene();
        return;
    }
    if (sender == collectButton) {
        onCollectClicked();
        return;
    }
    // Start and collect are told apart by pointer above; what is left is a pot if its tag is 0 to
    // 3, the tag showGameScene gave it. Other tags are dropped before they can index the pot
    // arrays.
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag < 0 || tag >= CandyRules::POTS) {
        return;
    }
    onSugarClicked(tag);
    playSound("press_button.mp3");
}

void CandyMonster::hideIntro() {
    // Cleared first because the button goes with the panel's children, and because touchTargets
    // offers the start button for as long as this pointer is set.
    startButton = nullptr;
    if (introPanel) {
        introPanel->removeAllChildren();
        introPanel->removeFromParent();
        introPanel = nullptr;
    }
    dropTextures({"candy_intro.png", "candy_btn_start_nor.png", "candy_btn_start_hl.png"});
}

std::vector<engine::Vec2> CandyMonster::touchTargets() const {
    std::vector<engine::Vec2> targets;
    // The start button comes first, then the collect button once the result is shown; with
    // neither, the pots count, and only while a round is open.
    const engine::MenuItem* button = startButton ? startButton : isResultShown() ? collectButton : nullptr;
    if (button) {
        targets.push_back(worldCentreOf(*button));
        return targets;
    }
    if (!potsLive) {
        return targets;
    }
    for (const engine::MenuItem* pot : pots) {
        // A pot takes a touch once it has grown in.
        if (pot && pot->getScale() >= 1) {
            targets.push_back(worldCentreOf(*pot));
        }
    }
    return targets;
}

} // namespace slots_kelvo
