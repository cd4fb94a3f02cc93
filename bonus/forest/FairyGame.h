#pragma once

#include "bonus/BonusGame.h"
#include "bonus/forest/FairyRules.h"

#include <array>
#include <vector>

namespace engine {
class Armature;
class Label;
class MenuItem;
class MenuItemImage;
class Node;
class Ref;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// The bonus game of the "forest" machine: eighteen cards of eight kinds
// drawn on their own; the player turns them one at a time, a kind seen
// twice glows, and the first kind seen three times ends the game and pays
// its value x multiplier x bet. The intro and the buttons are here;
// FairyGamePlay.cpp turns the cards, FairyGameResult.cpp shows the result.
class FairyGame : public BonusGame {
public:
    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static FairyGame* create();
    // Removes the glow's armature export the constructor added.
    ~FairyGame() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    // The steps, in the order they run.
    void initData();
    void showIntro();
    void btnCallback(engine::Ref* sender);
    void hideIntro();
    void showCards();
    void onShowCardsFinished();
    // A tap on the layer: the card whose square holds it, if any, is touched.
    void onCardTouchEnded(const engine::Vec2& world);
    void onCardClicked(int card);
    void recordClicked(int card);
    void flipBackToFront(engine::Node* back, engine::Node* face, int card);
    void onBackTurned(engine::Node* face);
    void showCardValue(int card);
    void onFlipToFrontFinished();
    // Some kind has been turned up exactly three times.
    bool isGameOver() const;
    // `kind` has been turned up exactly twice.
    bool hasTwoSame(int kind) const;
    void gameFinished();
    void updateScore();

    std::array<std::vector<int>, FairyRules::KINDS> kindPicks;
    int lastCard = -1;
    std::array<int, FairyRules::CARDS> cardKinds{};
    FairyRules::ValueTable kindValues{};
    std::vector<engine::Vec2> cardPositions;
    int tripleScore = 0;
    long long winCoins = 0;
    bool cardInputEnabled = true;
    std::array<bool, FairyRules::CARDS> cardOpened{};
    // The touch listener is in: the cards take touches.
    bool cardsLive = false;

protected:
    FairyGame();
    void onReplyCode(int code) override;
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    // Shows the glow over the cards of `kind` turned so far.
    void showHints(int kind);

    engine::Sprite* background = nullptr;
    engine::Sprite* introPanel = nullptr;
    engine::Sprite* resultPanel = nullptr;
    engine::MenuItem* startButton = nullptr;
    engine::MenuItem* collectButton = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* winLabel = nullptr;
    std::array<engine::Sprite*, FairyRules::CARDS> cardBacks{};
    std::array<engine::Sprite*, FairyRules::CARDS> cardFaces{};
    std::array<engine::Armature*, FairyRules::CARDS> cardHints{};
    std::array<engine::Label*, FairyRules::CARDS> valueLabels{};
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* caseSprite = nullptr;
    engine::MenuItemImage* shareToggle = nullptr;
};

} // namespace slots_kelvo
