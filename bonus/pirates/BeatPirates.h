#pragma once

#include "bonus/BonusGame.h"
#include "bonus/pirates/PirateRules.h"

#include <vector>

namespace engine {
class MenuItem;
class Node;
class Ref;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// The bonus game of the "pirates" machine: twelve bobbing barrels, a
// cannon that shoots the tapped one, and behind it an item drawn at the
// hit (PirateRules): a treasure adds its value, a pirate breaks one of two
// hearts, and the second pirate ends the game. Which barrel is shot does
// not change the odds. Construction and intro here; BeatPiratesPlay.cpp
// and BeatPiratesResult.cpp hold the field and the result.
class BeatPirates : public BonusGame {
public:
    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static BeatPirates* create();
    ~BeatPirates() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    // The steps, in the order they run.
    void showIntro();
    void btnCallback(engine::Ref* sender);
    void hideIntro();
    void showBarrel();
    void onShowBarrelFinished();
    void onBarrelClicked(engine::Node* barrel);
    void doFireAnim();
    void doBombAnim(engine::Node* barrel, int number);
    void changeScoreAnim();
    void breakRedHeart(int right);
    void checkLife();
    void hideBarrel();

    PirateRules::Round round;
    std::vector<engine::Sprite*> itemSprites;
    std::vector<int> hitBarrels;
    bool busy = false;
    int tierMultiplier = 1;

protected:
    BeatPirates();
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    bool _fieldShown = false;
};

} // namespace slots_kelvo
