#pragma once

#include "bonus/BonusGame.h"
#include "bonus/grich/GoldRules.h"

#include <vector>

namespace engine {
class Armature;
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// The bonus game of the "grich" machine: a miner digs one of five holes a
// round; each holds a gold treasure or, until it is dug, the bread. The
// game has 4 digs, the bread gives 3 more; when none is left the gold dug
// x bet x multiplier is the prize. A mine cart brings the start panel and,
// after the server's answer, the collect panel. The construction and the
// touch targets are here; GoldenMinerCart.cpp drives the cart,
// GoldenMinerDig.cpp runs the rounds.
class GoldenMiner : public BonusGame {
public:
    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static GoldenMiner* create(SpinResult* result);
    // Removes the armature exports and the sheet the game added.
    ~GoldenMiner() override;

    using BonusGame::init;
    // False only when the plain layer cannot be made.
    virtual bool init(SpinResult* result);
    void onEnter() override;
    std::vector<engine::Vec2> touchTargets() const override;

    // The cart with the start panel (true) or the collect panel (false).
    void showCar(bool start);
    void onCarArrived(bool start);
    void onStartClicked();
    // Collect on the cart: shares when ticked, then back to the reels.
    void endGame();
    void showGame();
    void refreshHole();
    void refreshBread();
    void refreshScore(int add);
    void onHoleClicked(int hole);
    void onDigFinished(int hole);
    void showHoleScore(int hole, bool dug);
    void revealOtherHoles();
    void hideHoles();
    void finishRound();

    bool breadFound = false;
    long long totalScore = 0;
    bool digging = false;
    int digsLeft = GoldRules::FIRST_DIGS;
    float widthScale = 1;
    GoldRules::GoldTable holeScores{};
    // What each hole holds this round (a gold or the bread).
    std::vector<int> contents;
    // The holes take a tap: a round is shown.
    bool holesLive = false;

protected:
    GoldenMiner();
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    // The cart's button, while it takes a tap (its shrink done).
    engine::MenuItem* liveCartButton() const;

    engine::Sprite* background = nullptr;
    engine::Sprite* sleepingMiner = nullptr;
    engine::Menu* holeMenu = nullptr;
    std::vector<engine::MenuItemImage*> holes;
    std::vector<engine::Sprite*> breads;
    engine::Label* scoreLabel = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Sprite* tips = nullptr;
    engine::Armature* workingMiner = nullptr;
    engine::Sprite* cart = nullptr;
    engine::MenuItem* cartButton = nullptr;
    engine::MenuItemImage* shareBox = nullptr;
    engine::Sprite* shareTick = nullptr;
};

} // namespace slots_kelvo
