// The vampire-card game's construction, loading and intro.

#include "bonus/vampire/BloodyCard.h"

#include "bonus/BonusNodes.h"
#include "bonus/vampire/VampireLayout.h"
#include "core/SpinResult.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "state/SlotsController.h"

#include <iterator>

namespace slots_kelvo {

using namespace vampire_layout;

namespace {

const char* const kTitle = "Ridudu Razi";
const char* const BLOODY_CARD_PLIST_RESOURCES[] = {"games.plist"};
const char* const BLOODY_CARD_PLISTIMAGE_RESOURCES[] = {"games.pvr.ccz"};
// The first three are loaded with the game and dropped on leaving; the
// table comes with the cards and stays.
const char* const BLOODY_CARD_IMAGE_RESOURCES[] = {"blood_card_bg.jpg", "blood_card_result.jpg",
                                                   "blood_card_start.jpg", "blood_card_table.png"};
const char* const kBackground = "blood_card_bg.jpg";
const char* const kIntro = "blood_card_start.jpg";

} // namespace

engine::Scene* BloodyCard::createScene(SlotTheme* theme, SpinResult* result) {
    return sceneFor(theme, result, create());
}

BloodyCard* BloodyCard::create() {
    auto* layer = new BloodyCard();
    return engine::autoreleasedOrNull(layer, layer->init());
}

BloodyCard::BloodyCard() : BonusGame("vampire", kTitle) {}

BloodyCard::~BloodyCard() = default;

bool BloodyCard::init() {
    return BonusGame::init();
}

// Starts a chain that ends in the intro: the sheet's texture, then the pictures, then the empty
// animation step. initData comes first because it resets the load counters, the deck and the flags
// that the later steps rely on.
void BloodyCard::onEnter() {
    BonusGame::onEnter();
    initData();
    showLoading();
    loadPlistResource();
}

void BloodyCard::onExit() {
    BonusGame::onExit();
    unloadPlistResource();
    unloadImageResource();
    getEventDispatcher()->removeEventListenersForTarget(this, false);
}

// Puts every field of a game back to its start, so entering the layer again begins a new game with
// a newly drawn deck. A missing spin result counts as a bonus count of 0.
void BloodyCard::initData() {
    plistLoaded = imageLoaded = 0;
    clock = VampireRules::Clock{0, 0, 0};
    totalScore = 0;
    win = 0;
    deck = VampireRules::drawDeck(random);
    pairValues = VampireRules::pairValuesFor(spinResult ? spinResult->bonusCount : 0);
    const VisibleArea area = VisibleArea::now();
    cardPositions = VampireRules::cardPositions(area.fromCentre(0, -TABLE_BELOW_CENTRE), SlotsController::isIpad());
    firstOpenTag = secondOpenTag = NO_CARD;
    matchedTags.clear();
    // Input starts fully closed: startEnabled opens only once the intro has faded in, and until
    // cardsLive is set touchTargets offers no card.
    startEnabled = clockStarted = inputLocked = cardsLive = gameFinished = false;
    shareChecked = false;
}

void BloodyCard::showLoading() {
    addPicture(this, kBackground, VisibleArea::now().centre(), 0, BACKGROUND);
}

void BloodyCard::loadPlistResource() {
    // The total must be known before the first request, since onSheetLoaded compares its count
    // with it to decide when loading is over.
    plistCount = static_cast<int>(std::size(BLOODY_CARD_PLISTIMAGE_RESOURCES));
    plistLoaded = 0;
    for (const char* texture : BLOODY_CARD_PLISTIMAGE_RESOURCES) {
        engine::Director::getInstance()->getTextureCache()->addImageAsync(
            texture, whileAlive([this](engine::Texture2D* loaded) { onSheetLoaded(loaded); }));
    }
}

void BloodyCard::onSheetLoaded(engine::Texture2D* texture) {
    // The sheet is chosen by how many loads have finished, not by the texture that arrived. The
    // sheet and texture arrays must therefore keep the same order; with one entry each, the index
    // is 0.
    const char* sheet = BLOODY_CARD_PLIST_RESOURCES[plistLoaded];
    // Without a texture the sheet is added by its name alone, and the load still counts, so the
    // chain goes on.
    if (texture) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, texture);
    } else {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    // The running check stops the chain if the layer was left while the load was under way;
    // otherwise the intro would be built on a layer no longer shown.
    if (++plistLoaded == plistCount && isRunning()) {
        onLoadPlistResourceFinished();
    }
}

void BloodyCard::onLoadPlistResourceFinished() {
    loadImageResource();
}

// Starts only when all sheets are in, and counts its own loads from 0.
void BloodyCard::loadImageResource() {
    imageLoaded = 0;
    for (int i = 0; i < imageCount; ++i) {
        engine::Director::getInstance()->getTextureCache()->addImageAsync(
            BLOODY_CARD_IMAGE_RESOURCES[i], whileAlive([this](engine::Texture2D*) { onImageLoaded(); }));
    }
}

void BloodyCard::onImageLoaded() {
    // The texture itself is ignored, so a picture that arrives as null counts as done and does not
    // hold up the intro.
    if (++imageLoaded == imageCount && isRunning()) {
        onLoadImageResourceFinished();
    }
}

void BloodyCard::onLoadImageResourceFinished() {
    loadAnimationResource();
}

void BloodyCard::loadAnimationResource() {
    // The game has no armature: the step is over at once.
    onLoadAnimationResourceFinished();
}

void BloodyCard::onLoadAnimationResourceFinished() {
    // The loading background has to go first: showIntro adds its own under the same tag, and
    // removing by tag afterwards could take the wrong one.
    hideLoading();
    showIntro();
}

void BloodyCard::hideLoading() {
    removeChildByTag(BACKGROUND);
}

void BloodyCard::showIntro() {
    const VisibleArea area = VisibleArea::now();
    const int d = layoutIndex();
    addPicture(this, kBackground, area.centre(), 0, BACKGROUND);
    engine::Sprite* intro = addPicture(this, kIntro, area.centre(), 2, INTRO);
    if (intro) {
        intro->setScale(INTRO_SCALE[d]);
    }
    engine::Menu* menu = addMenu(this, 4, INTRO_MENU);
    auto* start = engine::MenuItemImage::create("blood_card_start_nor.png", "blood_card_start_hl.png",
                                                [this](engine::Ref*) { onStartClicked(); });
    if (menu && start) {
        start->setPosition(area.centre() + START_BUTTON[d]);
        start->setScale(INTRO_SCALE[d]);
        menu->addChild(start);
    }
    // Picture and button start transparent and fade in together. The button is already in its menu
    // during the fade, but onStartClicked ignores it until onShowIntroFinished sets startEnabled.
    for (engine::Node* node : {static_cast<engine::Node*>(intro), static_cast<engine::Node*>(start)}) {
        if (node) {
            node->setOpacity(0);
            node->runAction(engine::FadeIn::create(INTRO_FADE_SECONDS));
        }
    }
    playSound("show_dialog.mp3");
    runAfter(this, INTRO_FADE_SECONDS, [this] { onShowIntroFinished(); });
}

void BloodyCard::onShowIntroFinished() {
    startEnabled = true;
}

void BloodyCard::onStartClicked() {
    if (!startEnabled) {
        return;
    }
    // Cleared before anything else because hideIntro only fades the button out; a second tap
    // during that fade would otherwise lay out the cards again.
    startEnabled = false;
    hideIntro();
    showCards();
    playSound("press_button.mp3");
}

void BloodyCard::hideIntro() {
    // The background is left in place, so the cards appear on the same one while picture and
    // button fade over it and then remove themselves.
    for (const int tag : {INTRO, INTRO_MENU}) {
        if (engine::Node* node = getChildByTag(tag)) {
            node->runAction(
                engine::Sequence::create(engine::FadeOut::create(INTRO_FADE_SECONDS), engine::RemoveSelf::create()));
        }
    }
    dropTextures({kIntro});
}

void BloodyCard::unloadPlistResource() {
    for (const char* sheet : BLOODY_CARD_PLIST_RESOURCES) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    }
}

void BloodyCard::unloadImageResource() {
    for (int i = 0; i < imageCount; ++i) {
        dropTextures({BLOODY_CARD_IMAGE_RESOURCES[i]});
    }
}

std::vector<engine::Vec2> BloodyCard::touchTargets() const {
    std::vector<engine::Vec2> targets;
    // The result menu comes first, then the intro menu while the start button is enabled; -1 means
    // no menu is waiting and the cards are considered.
    const int menuTag = isResultShown() ? RESULT_MENU : startEnabled ? INTRO_MENU : -1;
    if (const engine::Node* menu = menuTag >= 0 ? getChildByTag(menuTag) : nullptr) {
        if (!menu->getChildren().empty()) {
            // Only the menu's first child is offered, so the button that moves the game on has to
            // be added to its menu before any other. In the intro, start is the only one.
            targets.push_back(worldCentreOf(*menu->getChildren().at(0)));
        }
        return targets;
    }
    // No card is offered before the cards are live, while input is locked, or while two cards are
    // still opening.
    if (!cardsLive || inputLocked || areTwoCardsOpening()) {
        return targets;
    }
    for (int card = 0; card < VampireRules::CARDS; ++card) {
        const int back = FIRST_BACK_TAG + card;
        if (!isCardOpening(back) && !isCardOpened(back)) {
            // Card positions are kept in the layer's coordinates, while touch targets are given in
            // world coordinates.
            targets.push_back(convertToWorldSpace(cardPositions[static_cast<size_t>(card)]));
        }
    }
    return targets;
}

int BloodyCard::cardOf(int tag) {
    // Tags that lie CARDS apart fold onto the same card: FIRST_BACK_TAG + 3 and FIRST_BACK_TAG +
    // CARDS + 3 both give 3. The tag must not be below FIRST_BACK_TAG, because % keeps the minus
    // sign and the result would be no valid index.
    return (tag - FIRST_BACK_TAG) % VampireRules::CARDS;
}

} // namespace slots_kelvo
