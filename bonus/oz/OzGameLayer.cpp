// The witch-card game's construction, start picture and board.

#include "bonus/oz/OzGameLayer.h"

#include "bonus/BonusNodes.h"
#include "bonus/oz/OzLayout.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintBy.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/textures/SpriteFrameCache.h"
#include "play/PlayScreenState.h"
#include "state/SlotTheme.h"

#include <string>

namespace slots_kelvo {

using namespace oz_layout;

namespace {

const char* const kTitle = "Zozuv udi rod Evaze";
// hideResult unloads the sheet by the same name, written out there, so the two must change
// together.
const char* const kSheet = "games.plist";
const char* const kFont = "font_oz_game.fnt";
constexpr float kHalfTurn = 180;

// A picture turned half about its vertical axis (a mirror image).
engine::Sprite* addMirrored(engine::Node* parent, const char* name, const engine::Vec2& anchor, const engine::Vec2& at) {
    engine::Sprite* picture = addPicture(parent, name, at, 0);
    if (picture) {
        picture->setAnchorPoint(anchor);
        picture->setRotation3D({0, kHalfTurn, 0});
    }
    return picture;
}

engine::Sprite* addAnchored(engine::Node* parent, const char* name, const engine::Vec2& anchor, const engine::Vec2& at) {
    engine::Sprite* picture = addPicture(parent, name, at, 0);
    if (picture) {
        picture->setAnchorPoint(anchor);
    }
    return picture;
}

} // namespace

// The tag is settled before construction because the constructor hands it on to BonusGame; with no
// current theme it falls back to "oz".
OzGameLayer* OzGameLayer::create(SpinResult* result, const engine::Color4B& colour, float width, float height) {
    const std::string tag = PlayScreenState::theme ? PlayScreenState::theme->tag : std::string("oz");
    auto* layer = new OzGameLayer(tag);
    layer->setSpinResult(result);
    return engine::autoreleasedOrNull(layer, layer->initWithColor(colour, width, height));
}

OzGameLayer::OzGameLayer(const std::string& themeTag) : BonusGame(themeTag, kTitle) {}

bool OzGameLayer::initWithColor(const engine::Color4B& colour, float width, float height) {
    if (!BonusGame::init()) {
        return false;
    }
    // Depth -1 keeps the dimming behind the game's pictures, which go in at depth 0.
    if (engine::LayerColor* dim = engine::LayerColor::create(colour, width, height)) {
        addChild(dim, -1, DIM);
    }
    _climb = WitchRules::Climb{};
    cardTurning = false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    const VisibleArea area = VisibleArea::now();
    engine::Sprite* start = addPicture(this, "oz_game_start_bg.jpg", area.centre(), 0, BACKGROUND);
    if (start) {
        // The picture stays invisible at scale 0 until onEnter grows it to full size.
        start->setScale(0);
        // The width is cut to a whole number before halving, so 1137.6 gives 568.5. The rattans' x
        // offsets count from here: with a middle of 500 they stand at 250 and 755.
        const float middle = static_cast<float>(static_cast<int>(start->getContentSize().width)) / 2;
        addAnchored(start, "oz_game_rattan_l.png", {1, 0}, {middle + START_RATTAN_LEFT.x, START_RATTAN_LEFT.y});
        addMirrored(start, "oz_game_rattan_l.png", {1, 0}, {middle + START_RATTAN_RIGHT.x, START_RATTAN_RIGHT.y});
        engine::Menu* menu = addMenu(start, 0, MENU);
        auto* button = engine::MenuItemImage::create("oz_game_start_nor.png", "oz_game_start_hl.png",
                                                     [this](engine::Ref*) { btnCallback(START_BUTTON); });
        if (menu && button) {
            button->setPosition({middle, START_BUTTON_Y});
            // START_BUTTON serves twice: as the child tag touchTargets searches for and as the
            // value the callback hands to btnCallback.
            menu->addChild(button, 0, START_BUTTON);
        }
    }
    // Nothing beneath the game can be touched through it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onLayerTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Returning true claims the touch, and the listener's swallowing keeps it from whatever lies
// below. With scene graph priority the nodes on top are asked first, so the menus' buttons still
// get their touches.
bool OzGameLayer::onLayerTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void OzGameLayer::onEnter() {
    BonusGame::onEnter();
    if (engine::Node* start = getChildByTag(BACKGROUND)) {
        start->setVisible(true);
        // The button comes alive when the 0.3 second growth ends. A tap before that matches no
        // branch of btnCallback and does nothing.
        start->runAction(engine::Sequence::create(engine::ScaleTo::create(POP_IN_SECONDS, 1),
                                                  engine::CallFunc::create([this] { startEnabled = true; })));
    }
}

void OzGameLayer::onExit() {
    BonusGame::onExit();
    // Takes back the listener added in initWithColor; false leaves the listeners of child nodes
    // alone.
    getEventDispatcher()->removeEventListenersForTarget(this, false);
}

// All the game's menu buttons made here and on the result picture's back button arrive as tags.
// Start (35) and back (36) lie below FIRST_CARD, so they can't be taken for cards. A card's tag is
// split into row and column: 1013 is 13 past FIRST_CARD, so 13 / 5 gives row 2 and 13 % 5 gives
// column 3.
void OzGameLayer::btnCallback(int tag) {
    if (tag == START_BUTTON && startEnabled) {
        // Cleared before the board is built, so another tap can't build it again and touchTargets
        // stops offering the start button.
        startEnabled = false;
        showBoard();
    } else if (tag == BACK_BUTTON) {
        onCollectClicked();
    } else if (tag >= FIRST_CARD) {
        onPick((tag - FIRST_CARD) / WitchRules::COLUMNS, (tag - FIRST_CARD) % WitchRules::COLUMNS);
    }
}

void OzGameLayer::showBoard() {
    // The start picture has to go before the board comes in: both carry BACKGROUND, and board()
    // and cardAt look the board up by that tag.
    removeChildByTag(BACKGROUND);
    const VisibleArea area = VisibleArea::now();
    // Made just to measure its width, which shifts both the board and the cards. If the picture
    // can't be made, the width counts as 0.
    auto* edgeProbe = engine::Sprite::create("oz_game_bg_edge.png");
    const float edge = edgeProbe ? edgeProbe->getContentSize().width : 0;
    engine::Sprite* board = addPicture(this, "oz_game_bg.jpg", area.fromCentre(edge / 4, 0), 0, BACKGROUND);
    if (!board) {
        return;
    }
    const engine::Size size = board->getContentSize();
    addAnchored(board, "oz_game_bg_edge.png", {1, 0}, EDGE_AT);
    addAnchored(board, "oz_game_rattan_s.png", {0, 0.5f}, {-SMALL_RATTAN_OUT, size.height - SMALL_RATTAN_BELOW_TOP});
    addMirrored(board, "oz_game_rattan_s.png", {0, 0.5f},
                {size.width + SMALL_RATTAN_OUT, size.height - SMALL_RATTAN_BELOW_TOP});
    if (engine::Sprite* corner = addMirrored(board, "oz_game_rattan_s.png", {0, 0},
                                             {size.width - CORNER_RATTAN_FROM_RIGHT.x, CORNER_RATTAN_FROM_RIGHT.y})) {
        corner->setRotation(90);
    }
    // The x of the middle column, cut to a whole number. A board 1136 wide with an edge of 40
    // gives 568 + 60 - 20 = 608, and the columns then run from 152 to 1064 in steps of 228.
    const float x0 = static_cast<float>(static_cast<int>(size.width / 2 + CARDS_RIGHT_OF_MIDDLE - edge / 2));
    engine::Menu* menu = addMenu(board, 1, MENU);
    float cardHeight = 0;
    for (int row = 0; row < WitchRules::ROWS; ++row) {
        for (int column = 0; column < WitchRules::COLUMNS; ++column) {
            const int tag = FIRST_CARD + WitchRules::COLUMNS * row + column;
            auto* card = engine::MenuItemImage::create(rowPicture("oz_game_card_%d_back.png", row), "",
                                                       rowPicture("oz_game_card_%d_dis.png", row),
                                                       [this, tag](engine::Ref*) { btnCallback(tag); });
            if (!menu || !card) {
                continue;
            }
            // Still needed after the loops, where the last card's height helps to place the score
            // box.
            cardHeight = card->getContentSize().height;
            // Rows are stacked upwards from the bottom one. For a card 180 high in row 1, y is 50
            // + 195 + 90 = 335.
            card->setPosition({(static_cast<float>(column) - 2) * CARD_STEP_X + x0,
                               CARD_BOTTOM + CARD_STEP_Y * static_cast<float>(row) + cardHeight / 2});
            // Cards start half turned, so the two quarter turns of a pick (180 to 270 to 360) end
            // with the card facing front.
            card->setRotation3D({0, kHalfTurn, 0});
            // The rows above start disabled; goOnOrGameOver enables each one when the climb
            // reaches it.
            card->setEnabled(row == 0);
            if (row == 0) {
                // The second tint undoes the first, so the bottom row darkens for two seconds and
                // recovers over the next two, as a hint where to begin.
                card->runAction(engine::Sequence::create(engine::TintBy::create(HINT_SECONDS, CARD_HINT, CARD_HINT, CARD_HINT),
                                                         engine::TintBy::create(HINT_SECONDS, -CARD_HINT, -CARD_HINT, -CARD_HINT)));
            }
            menu->addChild(card, 0, tag);
        }
        // FIRST_ICON has the same value as FIRST_CARD. The tags don't clash because icons are
        // children of the board and cards are children of its menu; moving either would mix up the
        // lookups.
        engine::Sprite* icon =
            addPicture(board, rowPicture(row == 0 ? "oz_game_icon%d.png" : "oz_game_icon%d_dis.png", row),
                       ICON_AT[row], 0, FIRST_ICON + row);
        if (icon && row == 0) {
            icon->runAction(engine::Sequence::create(engine::TintBy::create(HINT_SECONDS, ICON_HINT, ICON_HINT, ICON_HINT),
                                                     engine::TintBy::create(HINT_SECONDS, -ICON_HINT, -ICON_HINT, -ICON_HINT)));
        }
    }
    auto* boxProbe = engine::Sprite::create("oz_game_bgscore.png");
    const float boxHeight = boxProbe ? boxProbe->getContentSize().height : 0;
    // The box stands on a line half a card above row position 3.5. With cards 180 high and a box
    // 60 high, y is 50 + 682.5 + 90 + 30 = 852.5.
    const float boxY = CARD_BOTTOM + CARD_STEP_Y * SCORE_BOX_ROWS_UP + static_cast<float>(static_cast<int>(cardHeight) / 2) +
                       boxHeight / 2;
    if (engine::Sprite* box = addPicture(board, "oz_game_bgscore.png", {x0, boxY}, 0, SCORE_BOX)) {
        // cardScored reaches this label through SCORE_BOX and then SCORE_LABEL to write the score.
        addLabel(box, kFont, "", {SCORE_ON_BOX.x, boxHeight / 2 + SCORE_ON_BOX.y}, 0, SCORE_LABEL);
    }
    // Dropped once the start picture that showed it has been removed.
    dropTextures({"oz_game_start_bg.jpg"});
}

// BACKGROUND is shared by the start picture, the board and the result picture, so this gives
// whichever is up, or null when there is none.
engine::Node* OzGameLayer::board() const {
    return getChildByTag(BACKGROUND);
}

// Null when there is no picture or menu, when the card couldn't be made, or while the start or
// result picture is up, whose menus hold no card tags. Callers must check.
engine::Node* OzGameLayer::cardAt(int row, int column) const {
    engine::Node* onBoard = board();
    engine::Node* menu = onBoard ? onBoard->getChildByTag(MENU) : nullptr;
    return menu ? menu->getChildByTag(FIRST_CARD + WitchRules::COLUMNS * row + column) : nullptr;
}

// Gives the places where a tap would have an effect at this moment; an empty list means the game
// is busy or finished.
std::vector<engine::Vec2> OzGameLayer::touchTargets() const {
    std::vector<engine::Vec2> targets;
    engine::Node* background = board();
    engine::Node* menu = background ? background->getChildByTag(MENU) : nullptr;
    if (!menu) {
        return targets;
    }
    if (startEnabled || isResultShown()) {
        if (engine::Node* button = menu->getChildByTag(startEnabled ? START_BUTTON : BACK_BUTTON)) {
            targets.push_back(worldCentreOf(*button));
        }
        return targets;
    }
    // The same conditions make onPick refuse a card, so the two should be kept in step.
    if (cardTurning || WitchRules::isOver(_climb) || isPrizeReported()) {
        return targets;
    }
    for (int column = 0; column < WitchRules::COLUMNS; ++column) {
        auto* card = dynamic_cast<engine::MenuItem*>(cardAt(_climb.currentRow, column));
        // cardScored clears cardTurning before the next row is enabled. This check keeps that row
        // out of the list until goOnOrGameOver opens it.
        if (card && card->isEnabled()) {
            targets.push_back(worldCentreOf(*card));
        }
    }
    return targets;
}

} // namespace slots_kelvo
