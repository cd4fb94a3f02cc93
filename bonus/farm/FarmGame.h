#pragma once

#include "bonus/BonusGame.h"
#include "bonus/farm/FarmRules.h"

#include <vector>

namespace engine {
class Label;
class Menu;
class Node;
class Ref;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// The bonus game of the "farm" machine: eighteen grass tiles hide animals
// of eight kinds, drawn when the field is built (FarmRules); the first
// kind opened three times ends the game and its value is the score, so
// which tiles the player opens does not change the odds. Construction,
// intro and field here; FarmGameResult.cpp holds the result.
class FarmGame : public BonusGame {
public:
    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static FarmGame* create();
    ~FarmGame() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    // The steps, in the order they run.
    void showIntro();
    void hideIntro();
    void btnCallback(engine::Ref* sender);
    void showGrass();
    void ongrassclicked(int tile);
    void onAnimalShown(engine::Label* value, int tile);
    // The tile's kind when exactly two of it are open, else -1.
    int checkTwoSame(int tile) const;
    // True once the tile made a triple; its value is then the game's score.
    bool checkGameFinish(int tile);
    void reportResult();
    void hideGameItem();

    int resultValue = 0;
    std::vector<int> tileKinds;
    std::vector<int> tileValues;
    FarmRules::Found found;
    int tierMultiplier = 1;

protected:
    FarmGame();
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    engine::Menu* grassMenu() const;
    bool _fieldShown = false;
};

} // namespace slots_kelvo
