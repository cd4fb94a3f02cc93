// The card gamble's construction, intro and table.

#include "bonus/vegas/CasinoCard.h"

#include "bonus/BonusNodes.h"
#include "bonus/vegas/CasinoLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "state/SaturatingInt.h"
#include "state/SlotsController.h"

#include <string>

namespace slots_kelvo {

using namespace casino_layout;

namespace {

// Builds the gamble's node tree and answers which of its buttons can take a touch. createScene
// makes the layer, onEnter loads the sheet and settles the starting stakes, and showIntro either
// drops the start panel or, for a double win, goes straight to showGameScene. showGameScene lays
// out buttons, card, labels and history slots under fixed tags, and the guess and report code
// later finds most of them again by tag. Touches are gated twice: the whole menu is switched by
// enableGameMenu, while the take-win button also has its own enabled state.
const char* const kTitle = "Dedav Aveda Veda";
const char* const kSheet = "cardgame.plist";
const char* const kBackground = "bg_card_game.jpg";
const char* const kIntroPanel = "ic_lucky_bonus_start.png";
const char* const kFont = "ft_vegas_game_coins.fnt";
// Normal, pressed and disabled pictures of a button.
struct ButtonPictures {
    // The strings go straight to MenuItemImage::create in this order: normal, pressed, disabled.
    const char* normal;
    const char* pressed;
    const char* disabled;
};
// Index i here, in kGuesses and in the positions array of showGameScene must mean the same button.
// The first two entries must stay the colours, because showGameScene scales i < 2 differently from
// the suits.
const ButtonPictures kGuessPictures[] = {
    {"bt_red_nor.png", "bt_red_hl.png", "bt_red_dis.png"},
    {"bt_black_nor.png", "bt_black_hl.png", "bt_black_dis.png"},
    {"bt_spade_nor.png", "bt_spade_hl.png", "bt_spade_dis.png"},
    {"bt_heart_nor.png", "bt_heart_hl.png", "bt_heart_dis.png"},
    {"bt_club_nor.png", "bt_club_hl.png", "bt_club_dis.png"},
    {"bt_diamond_nor.png", "bt_diamond_hl.png", "bt_diamond_dis.png"},
};
const ButtonPictures kTakeWinPictures = {"bt_takewin_nor.png", "bt_takewin_hl.png", "bt_takewin_dis.png"};
// The guess sent by the button at the same index. Reordering this list alone would make a button
// judge a guess other than the one pictured on it.
const CardGuess kGuesses[] = {CardGuess::RED,   CardGuess::BLACK, CardGuess::SPADE,
                              CardGuess::HEART, CardGuess::CLUB,  CardGuess::DIAMOND};
// Finds the take-win button among the game menu's children. The guess buttons get no tag here, as
// they are held in guessButtons.
constexpr int kTakeWinTag = 7;

// Returns the button only when there is a menu to own it, so a caller never keeps a pointer to an
// item that was not added. The menu's child list keeps the button alive; the returned pointer is a
// plain reference that lasts as long as the menu does.
engine::MenuItem* addButton(engine::Menu* menu, const ButtonPictures& pictures, const engine::Vec2& at, float scale,
                            engine::MenuItemImage::Callback pressed) {
    auto* button = engine::MenuItemImage::create(pictures.normal, pictures.pressed, pictures.disabled, std::move(pressed));
    if (menu && button) {
        button->setPosition(at);
        button->setScale(scale);
        menu->addChild(button);
    }
    return menu ? button : nullptr;
}

// Sets an even grey: 255 gives the picture its own colours back, lower levels darken it. Null is
// accepted, so callers can pass the result of a lookup or of addPicture unchecked.
void tint(engine::Node* node, unsigned char level) {
    if (node) {
        node->setColor(engine::Color3B(level, level, level));
    }
}

// The first item of the first menu on `panel`, when there is one.
const engine::Node* firstMenuItem(const engine::Node* panel) {
    // Menus without items are passed over. The order in which items are added therefore matters:
    // on the result panel the collect button goes in before the share button.
    for (const engine::Node* child : panel->getChildren()) {
        if (dynamic_cast<const engine::Menu*>(child) && !child->getChildren().empty()) {
            return child->getChildren().at(0);
        }
    }
    return nullptr;
}

} // namespace

// A stake of 1 or more needs no spin result, since the stake itself is the starting amount. A
// bonus game takes its tier and multiplier from the result, so without one no scene is made.
engine::Scene* CasinoCard::createScene(SlotTheme* theme, SpinResult* result, long long stake) {
    if (stake < 1 && !result) {
        return nullptr;
    }
    return sceneFor(theme, result, create(result, stake));
}

// The constructor is protected, so layers are made here, and init's outcome decides whether the
// caller gets the layer or null.
CasinoCard* CasinoCard::create(SpinResult* result, long long stake) {
    auto* layer = new CasinoCard(result, stake);
    return engine::autoreleasedOrNull(layer, layer->init());
}

// For a double win the stakes are final here. For a bonus game bonusStart(0) only fills the field
// until onEnter works out the real tier, so amounts() and shown() are provisional before the layer
// is entered.
CasinoCard::CasinoCard(SpinResult* result, long long stake)
    : BonusGame("vegas", kTitle), stake(stake),
      stakes(stake > 0 ? CasinoRules::doubleStart(stake) : CasinoRules::bonusStart(0)) {
    setSpinResult(result);
    shownValue = stakes.current;
}

bool CasinoCard::init() {
    return BonusGame::init();
}

void CasinoCard::onEnter() {
    BonusGame::onEnter();
    // The frames are loaded before showIntro so that they are in the cache when the first pictures
    // are made. onExit removes the same sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (isInCommongame()) {
        // Only a double win listens for the server's answer here; a bonus game's prize goes
        // through reportPrize. The listener is tied to this layer, and onExit removes it by that
        // target.
        auto* listener = engine::EventListenerCustom::create(
            "updateCB", [this](engine::EventCustom* event) { onChangeReply(event); });
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    } else {
        // A missing spin result counts as a bonus count of 0. The stakes are rebuilt from the
        // tier, and shownValue must follow them, because the later counting starts from
        // shownValue.
        const int bonusCount = spinResult ? spinResult->bonusCount : 0;
        tierMultiplier = CasinoRules::tierMultiplier(bonusCount);
        stakes = CasinoRules::bonusStart(bonusCount);
        shownValue = stakes.current;
    }
    showIntro();
}

void CasinoCard::onExit() {
    BonusGame::onExit();
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    getEventDispatcher()->removeEventListenersForTarget(this, false);
}

// Background and title start grey behind the start panel and get their full colours in
// showGameScene. A double win passes through the grey within this same call, as it has no panel to
// wait for.
void CasinoCard::showIntro() {
    const VisibleArea area = VisibleArea::now();
    engine::Sprite* background = addPicture(this, kBackground, area.centre(), 0, BACKGROUND);
    if (background) {
        const engine::Size size = background->getContentSize();
        const char* title = isInCommongame() ? "ic_doublewin_title.png" : "ic_vegas_game_title.png";
        tint(addPicture(background, title, engine::Vec2(size.width / 2, size.height / 2 + TITLE_ABOVE_CENTRE), 0,
                        TITLE),
             GREY);
        tint(background, GREY);
    }
    if (isInCommongame()) {
        showGameScene();
        return;
    }
    // The panel starts PANEL_ABOVE_TOP over the upper edge. The drop below is half the visible
    // height plus that same offset, so with a height of 600 and an offset of 200 it moves down 500
    // and stops in the middle.
    engine::Sprite* panel = addPicture(this, kIntroPanel, {area.centre().x, area.top() + PANEL_ABOVE_TOP}, 2, INTRO);
    engine::Menu* menu = panel ? addMenu(panel, 1) : nullptr;
    auto* start = engine::MenuItemImage::create("vegas_start_nor.png", "vegas_start_hl.png",
                                                [this](engine::Ref*) { onStartClicked(); });
    if (menu && start) {
        const engine::Size size = panel->getContentSize();
        start->setPosition(engine::Vec2(size.width / 2, size.height / 2) + START_ON_PANEL);
        menu->addChild(start);
    }
    if (panel) {
        panel->runAction(engine::MoveBy::create(PANEL_DROP_SECONDS,
                                                engine::Vec2(0, -(area.size.height / 2 + PANEL_ABOVE_TOP))));
    }
    playSound("show_dialog.mp3");
    // Set as soon as the drop begins, not when it ends. touchTargets also reads this flag to tell
    // that the intro is the part awaiting a touch.
    startEnabled = true;
}

// The flag is cleared before anything else happens, so a second touch cannot build the game scene
// twice.
void CasinoCard::onStartClicked() {
    if (!startEnabled) {
        return;
    }
    startEnabled = false;
    playSound("press_button.mp3");
    hideIntro();
    showGameScene();
}

// The nodes go first and their textures after, so no intro node still shows a picture when it is
// dropped. A missing panel only skips the removal.
void CasinoCard::hideIntro() {
    if (engine::Node* panel = getChildByTag(INTRO)) {
        panel->removeAllChildren();
        panel->removeFromParent();
    }
    dropTextures({kIntroPanel, "vegas_start_nor.png", "vegas_start_hl.png"});
}

void CasinoCard::showGameScene() {
    const VisibleArea area = VisibleArea::now();
    if (engine::Node* background = getChildByTag(BACKGROUND)) {
        tint(background, 255);
        tint(background->getChildByTag(TITLE), 255);
    }
    const float* rows = isInCommongame() ? DOUBLE_ROWS : BONUS_ROWS;
    // Listed in the order of kGuesses: red above black, then spade near and heart far in the upper
    // row, club far and diamond near in the lower one. The suits run round the block rather than
    // row by row.
    const engine::Vec2 at[] = {area.fromCentre(COLOUR_X, rows[0]),   area.fromCentre(COLOUR_X, rows[1]),
                               area.fromCentre(SUIT_NEAR_X, rows[0]), area.fromCentre(SUIT_FAR_X, rows[0]),
                               area.fromCentre(SUIT_FAR_X, rows[1]),  area.fromCentre(SUIT_NEAR_X, rows[1])};
    engine::Menu* menu = addMenu(this, 1, GAME_MENU);
    for (size_t i = 0; i < guessButtons.size(); ++i) {
        const bool colour = i < 2;
        // Copied per button because the callback outlives this loop; it captures the value, not
        // the index.
        const CardGuess pressed = kGuesses[i];
        engine::MenuItem* button = addButton(menu, kGuessPictures[i], at[i], colour ? COLOUR_SCALE : 1.0f,
                                             [this, pressed](engine::Ref*) { onGuess(pressed); });
        guessButtons[i] = button;
        if (button) {
            const float rest = colour ? COLOUR_SCALE : 1.0f;
            // Each button grows, pauses, shrinks back to its resting scale and then opens the
            // menu. All six sequences have the same durations, so the six calls to
            // enableGameMenu(true) come together and repeat each other harmlessly.
            button->runAction(engine::Sequence::create(
                engine::ScaleTo::create(POP_GROW_SECONDS, colour ? COLOUR_POP_SCALE : SUIT_POP_SCALE),
                engine::DelayTime::create(POP_PAUSE_SECONDS), engine::ScaleTo::create(POP_SHRINK_SECONDS, rest),
                engine::CallFunc::create([this] { enableGameMenu(true); })));
        }
    }
    if (engine::MenuItem* takeWin = addButton(menu, kTakeWinPictures, area.fromCentre(0, -TAKE_WIN_BELOW_CENTRE), 1.0f,
                                              [this](engine::Ref*) { onTakeWin(); })) {
        takeWin->setTag(kTakeWinTag);
        // A double win may be taken before any guess. In a bonus game the button stays off until
        // onCountDone enables it after a right guess.
        takeWin->setEnabled(isInCommongame());
    }
    // Holds touches back while the buttons pop; the end of the pop sequences opens the menu.
    enableGameMenu(false);
    if (isInCommongame()) {
        const engine::Vec2 red = at[0];
        // The labels start empty and are filled by setOdds below. The second one mirrors the
        // first: with a visible width of 1000 and red at x 200 it stands at x 800.
        addLabel(this, kFont, "", {red.x, red.y + ODDS_ABOVE_RED}, 0, DOUBLE_LABEL);
        addLabel(this, kFont, "", {area.size.width - red.x, red.y + ODDS_ABOVE_RED}, 0, QUADRUPLE_LABEL);
        for (int tag : {DOUBLE_LABEL, QUADRUPLE_LABEL}) {
            if (engine::Node* label = getChildByTag(tag)) {
                label->setScale(ODDS_SCALE);
            }
        }
        setOdds(stakes.current);
    }
    const engine::Vec2 card = area.fromCentre(0, CARD_ABOVE_CENTRE);
    engine::Sprite* back = addPicture(this, "ic_card_back.png", card, 0, CARD_BACK);
    // The face lies on the same spot as the back but hidden and without a picture. showCard gives
    // it the drawn suit's texture just before the turn, and turnOver swaps which of the two is
    // visible.
    auto* face = engine::Sprite::create();
    face->setPosition(card);
    face->setVisible(false);
    addChild(face, 0, CARD_FACE);
    if (!isInCommongame()) {
        addPicture(this, "ic_vegas_game_tips.png", area.centre() + TIPS_AT, 0, TIPS);
    }
    if (back) {
        const float scale = valueLabelScale(tierMultiplier, SlotsController::isIpad());
        // The value is a child of the card's back, so it turns and hides with it. That is why the
        // amount is counted only after the card has been turned face down again.
        if (engine::Label* value = addLabel(back, kFont, Utils::toCustomFormatString(stakes.current),
                                            {back->getContentSize().width / 2, VALUE_ON_BACK_Y}, 0, VALUE_LABEL)) {
            value->setScale(scale);
        }
    }
    // One hidden slot per possible right guess, tagged upwards from FIRST_HISTORY. showCardHistory
    // computes the tag from the number of guesses, so these MAX_GUESSES tags must stay consecutive
    // and unused by other children.
    for (int slot = 0; slot < CasinoRules::MAX_GUESSES; ++slot) {
        auto* history = engine::Sprite::create();
        history->setPosition(area.fromCentre(HISTORY_X + HISTORY_STEP * static_cast<float>(slot), -HISTORY_BELOW_CENTRE));
        history->setVisible(false);
        addChild(history, 0, FIRST_HISTORY + slot);
    }
}

// Shows what a right colour and a right suit would bring: a current amount of 500 gives 1000 and
// 2000, and 0 after a loss gives 0 on both. saturatingProduct stands in for a plain
// multiplication, which could overflow on a very large stake. In a bonus game the labels do not
// exist and nothing happens.
void CasinoCard::setOdds(long long current) {
    if (auto* twice = dynamic_cast<engine::Label*>(getChildByTag(DOUBLE_LABEL))) {
        twice->setString(Utils::toCustomFormatString(saturatingProduct({current, 2})));
    }
    if (auto* four = dynamic_cast<engine::Label*>(getChildByTag(QUADRUPLE_LABEL))) {
        four->setString(Utils::toCustomFormatString(saturatingProduct({current, 4})));
    }
}

// Switches the menu as a whole and leaves each button's own enabled state alone, so a take-win
// button that was off stays off when the menu opens.
void CasinoCard::enableGameMenu(bool enabled) {
    if (auto* menu = dynamic_cast<engine::Menu*>(gameMenu())) {
        menu->setEnabled(enabled);
    }
}

engine::Node* CasinoCard::gameMenu() const {
    return getChildByTag(GAME_MENU);
}

engine::MenuItem* CasinoCard::takeWinButton() const {
    engine::Node* menu = gameMenu();
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kTakeWinTag)) : nullptr;
}

// Depends on the menu and the rules, not on the buttons' own state. After the last allowed guess
// the menu can be open for taking the win while this is still false.
bool CasinoCard::guessesOpen() const {
    auto* menu = dynamic_cast<engine::Menu*>(gameMenu());
    return menu && menu->isEnabled() && CasinoRules::mayGuess(stakes);
}

// Needs both switches: the menu open and the button itself enabled.
bool CasinoCard::takeWinOpen() const {
    auto* menu = dynamic_cast<engine::Menu*>(gameMenu());
    engine::MenuItem* takeWin = takeWinButton();
    return menu && menu->isEnabled() && takeWin && takeWin->isEnabled();
}

std::vector<engine::Vec2> CasinoCard::touchTargets() const {
    std::vector<engine::Vec2> targets;
    // A panel hides the game's buttons from this list: the result panel comes first, then the
    // intro while its start button still counts. With such a panel up, only its first menu item is
    // offered, or nothing when it has none.
    const engine::Node* panel = isResultShown() ? getChildByTag(RESULT_PANEL) : startEnabled ? getChildByTag(INTRO) : nullptr;
    if (panel) {
        if (const engine::Node* button = firstMenuItem(panel)) {
            targets.push_back(worldCentreOf(*button));
        }
        return targets;
    }
    if (guessesOpen()) {
        for (const engine::MenuItem* button : guessButtons) {
            targets.push_back(worldCentreOf(*button));
        }
    }
    if (takeWinOpen()) {
        targets.push_back(worldCentreOf(*takeWinButton()));
    }
    return targets;
}

} // namespace slots_kelvo
