// The fairy-card game's construction, intro and buttons.

#include "bonus/forest/FairyGame.h"

#include "bonus/BonusNodes.h"
#include "bonus/forest/FairyLayout.h"
#include "core/SpinResult.h"
#include "engine/actions/MoveBy.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace fairy_layout;

namespace {

const char* const kTitle = "Dizur ed era Vedade Vezo";
const char* const kHintFile = "magicforestfreegamehint.ExportJson";
const char* const kSheet = "games.plist";

} // namespace

engine::Scene* FairyGame::createScene(SlotTheme* theme, SpinResult* result) {
    return sceneFor(theme, result, create());
}

FairyGame* FairyGame::create() {
    auto* layer = new FairyGame();
    return engine::autoreleasedOrNull(layer, layer->init());
}

// The glow's export is loaded for the object's whole life, so it is there when showCards builds
// one armature per card. The sprite sheet differs: it comes and goes with onEnter and onExit.
FairyGame::FairyGame() : BonusGame("forest", kTitle) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kHintFile);
}

FairyGame::~FairyGame() {
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kHintFile);
}

bool FairyGame::init() {
    return BonusGame::init();
}

// initData must run before the player can press start, because showCards indexes cardPositions for
// every card and cardPositions is empty until then.
void FairyGame::onEnter() {
    BonusGame::onEnter();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    initData();
    showIntro();
}

void FairyGame::onExit() {
    BonusGame::onExit();
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    // Both backgrounds are listed because showIntro picks one by device. The intro's own three
    // pictures are not here, since hideIntro drops them as soon as the intro closes.
    dropTextures({"fairygame_bg.jpg", "fairygame_case.png", "fairygame_result.png", "fairygame_bg_hd.jpg"});
}

// A missing spinResult counts as a bonus count of 0 here, though updateScore later needs a real
// one. The positions are in the layer's own space, which is why touches and touchTargets convert
// to and from world space.
void FairyGame::initData() {
    kindValues = FairyRules::kindValuesFor(spinResult ? spinResult->bonusCount : 0);
    cardPositions = FairyRules::cardPositions(VisibleArea::now().fromCentre(0, -CARDS_CENTRE_BELOW));
}

void FairyGame::showIntro() {
    const VisibleArea area = VisibleArea::now();
    background =
        addPicture(this, SlotsController::isIpad() ? "fairygame_bg_hd.jpg" : "fairygame_bg.jpg", area.centre(), 0);
    if (background) {
        background->setColor(engine::Color3B(DIM_GREY, DIM_GREY, DIM_GREY));
    }
    introPanel = addPicture(this, "fairygame_intro.png", engine::Vec2(area.centre().x, area.top() + PANEL_ABOVE), 1);
    if (introPanel) {
        const engine::Size panel = introPanel->getContentSize();
        engine::Menu* menu = addMenu(introPanel, START_MENU_Z);
        auto* start = engine::MenuItemImage::create("fairygame_start_nor.png", "fairygame_start_hl.png",
                                                    [this](engine::Ref* sender) { btnCallback(sender); });
        if (start) {
            start->setPosition(panel.width / 2, panel.height / 2 - START_BELOW_MIDDLE);
            start->setScale(BUTTON_SCALE);
            menu->addChild(start);
            startButton = start;
        }
        // The panel starts PANEL_ABOVE over the visible top and moves down by that plus half the
        // height, so it ends at the centre. With a height of 1000 and PANEL_ABOVE at 300, it
        // starts at 1300 above the bottom, moves 800 and stops at 500.
        introPanel->runAction(
            engine::MoveBy::create(PANEL_SECONDS, engine::Vec2(0, -(area.size.height / 2 + PANEL_ABOVE))));
    }
    playSound("show_dialog.mp3");
}

void FairyGame::btnCallback(engine::Ref* sender) {
    // Both buttons share this callback and are told apart by pointer. The null test matters
    // because startButton is null after hideIntro and collectButton is null until it is set, so a
    // null sender would otherwise match one of them.
    if (sender && sender == startButton) {
        playSound("press_button.mp3");
        hideIntro();
        showCards();
    } else if (sender && sender == collectButton) {
        onCollectClicked();
    }
}

void FairyGame::hideIntro() {
    // The button is a child of the panel and goes with it. Clearing the pointer keeps btnCallback
    // and touchTargets from using a removed node, and lets touchTargets move on to the cards.
    startButton = nullptr;
    if (introPanel) {
        introPanel->removeAllChildren();
        introPanel->removeFromParent();
        introPanel = nullptr;
    }
    // The textures are dropped only after the nodes that draw them have left the scene.
    dropTextures({"fairygame_intro.png", "fairygame_start_nor.png", "fairygame_start_hl.png"});
}

// The reply is only logged; no state of the game depends on it.
void FairyGame::onReplyCode(int code) {
    engine::log("bonus", "===FAIRYGAME EVENT_UPDATE_CB===code:%d", code);
}

// Gives world positions of what can be tapped now: the start button while the intro is up, then
// the collect button once the result shows, otherwise the unopened cards. With three cards open
// and none turning, that is the other fifteen.
std::vector<engine::Vec2> FairyGame::touchTargets() const {
    std::vector<engine::Vec2> targets;
    const engine::MenuItem* button = startButton ? startButton : isResultShown() ? collectButton : nullptr;
    if (button) {
        targets.push_back(worldCentreOf(*button));
        return targets;
    }
    // Empty while the cards are being dealt and while one is turning. It is also empty between the
    // triple and the result, because the triple leaves cardInputEnabled false.
    if (!cardsLive || !cardInputEnabled) {
        return targets;
    }
    for (int card = 0; card < FairyRules::CARDS; ++card) {
        if (!cardOpened[static_cast<size_t>(card)]) {
            targets.push_back(convertToWorldSpace(cardPositions[static_cast<size_t>(card)]));
        }
    }
    return targets;
}

} // namespace slots_kelvo
