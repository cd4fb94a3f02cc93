/*
 * Sets up the reels of the play scene and keeps their cells in step with the strips they show. The
 * constructor subscribes the layer to the events and notifications that drive a spin and its
 * result; init() then builds the background, the panel and the clipped window, and fills the
 * window with cells. The cells are listed in the shared PlayScreenState::reelSprites, while the
 * layer itself holds a state and a strip position per column. Within a step, enteringSymbol() has
 * to be read before recycleColumnCell(), which changes the list, the picture and the strip
 * position together. The controller must hold the strips before create().
 */
#include "play/SlotsSymbolLayer.h"

#include "core/SpinResult.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/math/Color4B.h"
#include "engine/math/Color4F.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "play/BonusLaunch.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/StripPosition.h"
#include "play/SymbolSprite.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

// The reel window sits this far above the middle of the screen.
constexpr float kWindowRaise = 24.0f;
// The backing panel overhangs the window by half of this on each side.
constexpr float kPanelMargin = 30.0f;
constexpr int kReelZ = 12;

// Null when the payload's object is missing or is not a SpinResult, so the handlers fed from here
// can receive a null result.
SpinResult* resultIn(const engine::NotificationPayload& payload) {
    return dynamic_cast<SpinResult*>(payload.asObject());
}

// The origin counts as well as the size: a visible area of 800 x 480 that starts at (0, 60) has
// its centre at (400, 300), not (400, 240).
engine::Vec2 centreOfVisibleArea() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    return engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2);
}

} // namespace

SlotsSymbolLayer* SlotsSymbolLayer::create() {
    // The constructor has already subscribed the layer when init() runs, so the handlers are
    // registered even if init() then fails; the destructor is what removes them.
    auto* layer = new SlotsSymbolLayer();
    return engine::autoreleasedOrNull(layer, layer->init());
}

// Both values are shared state that outlives a layer, so what an earlier visit left in them is
// cleared before the first handler can run.
SlotsSymbolLayer::SlotsSymbolLayer() {
    PlayScreenState::freeSpinsWon = 0;
    PlayScreenState::levelupShowing = false;
    subscribe();
}

void SlotsSymbolLayer::subscribe() {
    // The events reach the layer only while its scene runs (not under a
    // bonus game's scene); the notifications always.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const auto listen = [this, dispatcher](const char* event, std::function<void(engine::EventCustom*)> handler) {
        dispatcher->addEventListenerWithSceneGraphPriority(engine::EventListenerCustom::create(event, handler), this);
    };
    listen("getLevelInformationCB", [this](engine::EventCustom* event) { onLevelInfoCallback(event); });
    listen("updateCB", [this](engine::EventCustom* event) { uploadSpinResultCallback(event); });
    listen("onDisconnect", [this](engine::EventCustom*) {
        // Set before the stop request, so that whatever the stop sets off already finds the player
        // quitting.
        PlayScreenState::quitting = true;
        stopScroll();
    });

    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // The layer is registered as the owner of each observer, which lets the destructor drop them
    // together with a single call.
    const auto observe = [this, centre](const char* name, engine::NotificationCenter::Handler handler) {
        centre->addObserver(this, std::move(handler), name);
    };
    using Payload = engine::NotificationPayload;
    observe("MSG_START_GIFT_FREESPIN", [this](const Payload& count) { startGiftFreeSpin(count.asInt()); });
    observe("MSG_SPIN", [this](const Payload& payload) { onSpinPressed(payload); });
    observe("MSG_SPIN_ONE", [this](const Payload& payload) { spinOneCol(payload); });
    observe("MSG_FINISH_ONE_CIRCLE_DRAW_LINE", [this](const Payload& result) { onLineDrawEnd(resultIn(result)); });
    observe("MSG_ONFREESPIN_DLG_END", [this](const Payload& result) { onFreeSpinDlgEnd(resultIn(result)); });
    observe("MSG_BIG_MEGA_WIN_END", [this](const Payload&) { allActionsStopped(); });
    observe("MSG_ON_LEVELUP_DISMISSED", [this](const Payload&) { onLevelupDismissed(); });
    observe("MSG_ON_FIVEOFALINE_END", [this](const Payload& result) { onFiveOfKindAnimationEnd(resultIn(result)); });
    observe("MSG_COIN_PURCHASED_OK", [this](const Payload& amount) {
        // A payload that is not an integer is dropped, and the shown coins stay as they are.
        if (amount.isInt()) {
            onCoinPurchased(amount.asLongLong());
        }
    });
    observe("MSG_BONUS_END", [this](const Payload& result) { onBonusEnd(resultIn(result)); });
    observe(MSG_BONUS_UNCONFIRMED, [this](const Payload& result) { onBonusUnconfirmed(resultIn(result)); });
    observe("MSG_ON_WILD_ANIMATION_END", [this](const Payload& result) { onWildAnimationEnd(resultIn(result)); });
    observe("MSG_ON_MAGICLIGHT_BOMB", [this](const Payload& result) { onWildMagicAnimationBombing(resultIn(result)); });
}

SlotsSymbolLayer::~SlotsSymbolLayer() {
    columnStates.clear();
    stripPositions.clear();
    // The handlers capture `this`, so none of them may stay registered once the layer is gone.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    getEventDispatcher()->removeEventListenersForTarget(this, true);
    // A newer layer may already have put its own cells in the list.
    SymbolSprite* first = PlayScreenState::reelSprites.front();
    // The cells are this layer's own only if their parent is its window. The window can still be
    // found by its tag here, because the base class lets go of the children after this body has
    // run.
    if (first && first->getParent() == reelWindow()) {
        PlayScreenState::reelSprites.clear();
    }
}

void SlotsSymbolLayer::onEnter() {
    Layer::onEnter();
}

void SlotsSymbolLayer::onExit() {
    Layer::onExit();
}

bool SlotsSymbolLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    // The order of the steps matters: the bubbles hang on the background, and the cells need the
    // window, which is looked up by its tag.
    addBackground();
    addOceanBubbles();
    const int length = SlotsController::getInstance()->getReelStripsLength();
    columnStates.assign(ReelGeometry::COLUMNS, STOPPED);
    // The position just above the four shown at the start. With a strip of 30 the rows show 26 to
    // 29, so 25 enters first, then 24, and so on down the strip.
    stripPositions.assign(ReelGeometry::COLUMNS, wrapStripPosition(length - 5, length));
    // Shared state as well: a value of 1 left by an earlier layer would let a stop request through
    // although nothing scrolls.
    PlayScreenState::spinState = 0;
    // Panel and window share the same z order, so the panel is added first to lie behind the
    // window.
    addBackingPanel();
    addReelWindow();
    return fillReelWindow();
}

void SlotsSymbolLayer::addBackground() {
    // The large picture is chosen only for a theme whose resVersion is 0 in the tablet layout;
    // without a theme the choice falls on "bg.jpg".
    const bool builtIn = PlayScreenState::theme && PlayScreenState::theme->resVersion == 0;
    background = engine::Sprite::create(PlayScreenState::tabletLayout && builtIn ? "bg_hd.jpg" : "bg.jpg");
    // A missing picture does not fail init(): `background` stays null and the bubbles are left out
    // too.
    if (!background) {
        return;
    }
    background->setPosition(centreOfVisibleArea());
    addChild(background, 0);
}

void SlotsSymbolLayer::addOceanBubbles() {
    const char* const file = "oceanbubble.ExportJson";
    // The tests run from left to right, so the animation data is loaded only for the right machine
    // and once the file is known to exist.
    if (!background || !PlayScreenState::isMachine("ocean") ||
        !engine::FileUtils::getInstance()->isFileExist(file) ||
        !engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) {
        return;
    }
    engine::Armature* bubbles = engine::Armature::create("oceanbubble");
    if (!bubbles) {
        return;
    }
    // In the background's own coordinates: the middle of its lower edge.
    bubbles->setPosition(background->getContentSize().width / 2, 0);
    background->addChild(bubbles);
    bubbles->getAnimation()->play("oceanbubble");
}

void SlotsSymbolLayer::addBackingPanel() {
    if (PlayScreenState::tabletLayout ||
        !(PlayScreenState::isMachine("oz") || PlayScreenState::isMachine("candy"))) {
        return;
    }
    const engine::Color4B colour = PlayScreenState::isMachine("oz") ? engine::Color4B(0, 181, 251, 128)
                                                   : engine::Color4B(249, 150, 175, 255);
    const engine::Size& window = PlayScreenState::reelWindowSize;
    engine::LayerColor* panel =
        engine::LayerColor::create(colour, window.width + kPanelMargin, window.height + kPanelMargin);
    if (!panel) {
        return;
    }
    const engine::Vec2 visibleCentre = centreOfVisibleArea();
    // A layer is otherwise placed by its lower left corner, and the anchor set next would not
    // count for the position.
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    panel->setPosition(visibleCentre.x, visibleCentre.y + kWindowRaise);
    addChild(panel, kReelZ);
}

void SlotsSymbolLayer::addReelWindow() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 visibleCentre = centreOfVisibleArea();
    const engine::Size& size = PlayScreenState::reelWindowSize;

    engine::ClippingNode* window = engine::ClippingNode::create();
    window->setContentSize(size);
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Only the visible origin's x is added: the window is placed on the visible height alone.
    window->setPosition(visibleCentre.x, visible.height / 2 + kWindowRaise);
    // With the anchor in the middle, this is the centre of the window and not one of its corners.
    PlayScreenState::reelWindowOrigin = window->getPosition();
    addChild(window, kReelZ, ReelGeometry::WINDOW_TAG);

    auto* swipe = engine::EventListenerTouchOneByOne::create();
    swipe->setSwallowTouches(true);
    swipe->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onReelTouchBegan(touch, event); };
    swipe->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onReelTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swipe, window);

    // The stencil covers exactly the window's content area in the window's own coordinates. It
    // hides the cell of row 0, which waits above the window, until a step brings it in.
    engine::DrawNode* stencil = engine::DrawNode::create();
    const std::vector<engine::Vec2> corners{engine::Vec2(0, 0), engine::Vec2(size.width, 0),
                                            engine::Vec2(size.width, size.height), engine::Vec2(0, size.height)};
    stencil->drawPolygon(corners, engine::Color4F::WHITE, 1.0f, engine::Color4F::WHITE);
    window->setStencil(stencil);
}

bool SlotsSymbolLayer::fillReelWindow() {
    SlotsController* controller = SlotsController::getInstance();
    engine::ClippingNode* window = reelWindow();
    const int length = controller->getReelStripsLength();
    // A layer made again for the same visit replaces the cells of the one before.
    PlayScreenState::reelSprites.clear();
    std::string image;
    // Cells are added column by column and, within a column, from row 0 down. Lookups through
    // cellIndex() rely on this order. With a strip of 30, row 0 gets position 30 + 0 - 4 = 26 and
    // row 3 gets 29.
    for (int col = 0; col < ReelGeometry::COLUMNS; ++col) {
        for (int row = 0; row < ReelGeometry::ROWS; ++row) {
            // The column shows the last four positions of its strip.
            const std::string symbol =
                controller->getSymbolStrByPos(col, wrapStripPosition(length + row - ReelGeometry::ROWS, length));
            SymbolSprite* cell = SymbolSprite::create(controller->getSymbolImageResourceName(image, symbol));
            if (!cell) {
                // No reels without every picture; the cells made so far go with the layer.
                PlayScreenState::reelSprites.clear();
                return false;
            }
            // The tag records the starting place only. recycleColumnCell() leaves it alone, so
            // after a step a cell's row follows from its index in the list, not from its tag.
            cell->setTag(ReelGeometry::cellIndex(col, row));
            cell->symbolName = symbol;
            cell->setPosition(getSpriteCoor(row, col));
            cell->updateExpIfNeed(controller->getExpBet());
            if (PlayScreenState::tabletLayout) {
                cell->setScale(ReelGeometry::TABLET_CELL_SCALE);
            }
            window->addChild(cell, ReelGeometry::CELL_Z);
            PlayScreenState::reelSprites.pushBack(cell);
        }
    }
    return true;
}

engine::ClippingNode* SlotsSymbolLayer::reelWindow() const {
    return static_cast<engine::ClippingNode*>(getChildByTag(ReelGeometry::WINDOW_TAG));
}

engine::Vec2 SlotsSymbolLayer::getSpriteCoor(int row, int col) {
    const engine::ClippingNode* window = reelWindow();
    // Before the window exists, the shared size stands in; it is the same size the window is given
    // when it is made.
    const engine::Size& size = window ? window->getContentSize() : PlayScreenState::reelWindowSize;
    return ReelGeometry::cellCentre(size, PlayScreenState::symbolSize, row, col);
}

void SlotsSymbolLayer::stopScroll() {
    // Only the first request of a spin passes: it moves the state on to 2, and a repeated one
    // finds 2 here and changes nothing.
    if (PlayScreenState::spinState != 1) {
        return;
    }
    PlayScreenState::spinState = 2;
    requestColumnStops();
}

// This only marks the columns. No cell is moved here; a marked column goes on to the end of its
// current step before its stop begins.
void SlotsSymbolLayer::requestColumnStops() {
    for (STATE& state : columnStates) {
        state = nextColumnState(state, ColumnEvent::STOP_ASKED);
    }
}

bool SlotsSymbolLayer::validColumn(int col, const char* operation) const {
    // cellIndex(col + 1, 0) is the index just past the column's last cell, so the list must be at
    // least that long: 20 cells for column 4. The test also fails when the shared list has been
    // emptied while the strip positions remain.
    const bool valid = col >= 0 && static_cast<size_t>(col) < stripPositions.size() &&
                       PlayScreenState::reelSprites.size() >= static_cast<size_t>(ReelGeometry::cellIndex(col + 1, 0));
    if (!valid) {
        engine::log("reels", "%s of column %d ignored: the reels have %zu columns", operation, col,
                    stripPositions.size());
    }
    return valid;
}

// Reads the position without moving it, so repeated calls give the same symbol until
// recycleColumnCell() is called. A refused column yields an empty string.
std::string SlotsSymbolLayer::enteringSymbol(int col) {
    if (!validColumn(col, "the entering symbol")) {
        return std::string();
    }
    return SlotsController::getInstance()->getSymbolStrByPos(col, stripPositions[static_cast<size_t>(col)]);
}

void SlotsSymbolLayer::recycleColumnCell(int col, const std::string& symbol) {
    if (!validColumn(col, "a step")) {
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    engine::Vector<SymbolSprite*>& cells = PlayScreenState::reelSprites;
    // For column 1 with four rows, `top` is 4 and `bottom` is 7.
    const size_t top = static_cast<size_t>(ReelGeometry::cellIndex(col, 0));
    const size_t bottom = static_cast<size_t>(ReelGeometry::cellIndex(col, ReelGeometry::ROWS - 1));

    SymbolSprite* cell = cells.at(bottom);
    std::string image;
    cell->symbolName = symbol;
    // The sprite is reused with a new picture instead of being replaced, so scrolling adds no
    // nodes to the window.
    cell->showPicture(controller->getSymbolImageResourceName(image, symbol));
    cell->updateExpIfNeed(controller->getExpBet());
    cell->setPosition(getSpriteCoor(0, col));
    // Set at each step in both directions: a cell hidden under the spell is shown again when it is
    // next recycled after the spell is off. As one cell passes here per step, it takes four steps
    // to change the whole column.
    cell->setVisible(!(col == 0 && PlayScreenState::wildSpellArmed));

    // The bottom cell becomes the top one; the other three move one row down.
    cell->retain();
    // The extra reference keeps the cell alive while it is out of the list.
    cells.erase(bottom);
    // In column 1, taking out index 7 and inserting at 4 shifts the former 4, 5 and 6 to 5, 6 and
    // 7. The list is back at its old length, so the indices of the other columns do not change.
    cells.insert(top, cell);
    cell->release();

    int& position = stripPositions[static_cast<size_t>(col)];
    // Moved last, after the symbol was taken from the old position. On a strip of 30, position 0
    // is followed by 29.
    position = wrapStripPosition(position - 1, controller->getReelStripsLength());
}

engine::Vector<engine::Node*> SlotsSymbolLayer::columnCells(int col) const {
    // A separate list: a later recycleColumnCell() reorders the shared one but not this, so it has
    // to be fetched again after each step.
    engine::Vector<engine::Node*> cells;
    if (!validColumn(col, "the cells")) {
        return cells;
    }
    for (int row = 0; row < ReelGeometry::ROWS; ++row) {
        cells.pushBack(PlayScreenState::reelSprites.at(static_cast<size_t>(ReelGeometry::cellIndex(col, row))));
    }
    return cells;
}

} // namespace slots_kelvo
