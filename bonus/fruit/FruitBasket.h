#pragma once

#include "bonus/BonusGame.h"
#include "bonus/fruit/FruitRules.h"

#include <vector>

namespace engine {
class Armature;
class Node;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// The bonus game of the "fruit" machine: an intro, a wheel that gives 4 to
// 7 picks, twelve baskets of which the player opens that many, each
// showing its fruit's value, the unopened ones revealed greyed, then the
// prize (the opened values x bet x multiplier) and the result panel. All
// is drawn on entering (FruitRules); the player chooses only which baskets
// count. The construction, loading and intro are here; FruitWheel.cpp,
// FruitPicks.cpp and FruitResult.cpp hold the later screens.
class FruitBasket : public BonusGame {
public:
    // The game's scene, to push over the play scene; null when it cannot be made.
    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static FruitBasket* create();
    ~FruitBasket() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    // The steps, in the order they run.
    void initData();
    void loadResouce();
    void loadAnimationResource();
    void onLoadAnimationResourceFinished();
    void showIntro();
    void onShowIntroFinished();
    void onStartClicked();
    void hideIntro();
    void showWheel();
    void onWheelShown();
    void onShowWheelFinished();
    void onSpinClicked();
    void spinWheel();
    void onWheelStopped();
    void onSpinWheelFinished();
    void hideWheel();
    void onHideWheelFinished();
    void showLifeAndScore();
    void onShowLifeAndScoreFinished();
    void showBaskets();
    void onShowBasketsFinished();
    void onBasketClicked(engine::Node* basket);
    void performElf();
    void performMagic(int basket);
    void onPerformMagicFinished(int basket);
    void showFruit(int basket, bool opened);
    void onShowFruitFinished();
    void updateLifeAndScore();
    void showOtherBaskets();
    void onShowOtherBasketsFinished();
    void unloadResource();

    int lives = FruitRules::MIN_PICKS;
    std::vector<int> fruits;
    FruitRules::ScoreTable scoreTable{};
    std::vector<engine::Vec2> basketPositions;
    std::vector<int> openedBaskets;
    long long prize = 0;
    int resourcesToLoad = 0;
    int resourcesLoaded = 0;
    bool busy = false;
    bool picksOver = false;
    // The wheel's turn of the last spin, in degrees.
    float wheelDegrees = 0;

protected:
    FruitBasket();
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    // The score of the opened baskets in the table's units.
    long long openedScore() const;
    // A basket's place on the screen.
    engine::Vec2 basketPosition(int basket) const;
    // The intro's and the result's pieces slide in from 400 points to their left.
    void slideIn(engine::Node* node, bool fade) const;
    bool _introShown = false;
};

} // namespace slots_kelvo
