#pragma once

#include "bonus/BonusGame.h"

#include <vector>

namespace engine {
class Node;
class SpriteBatchNode;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// The bonus game of the "ocean" and "australia" machines: fifteen bubbles
// of fish, four picks, each adding its bubble's value; the bubble of 0
// doubles the score. The field is drawn when it is built (OceanRules), so
// which bubbles the player picks does not change the odds. The fish and
// bubbles are frames of the sheet "ocean_game_mainres.plist", drawn in one
// batch on its texture. Construction and intro here; OceanLifePlay.cpp and
// OceanLifeResult.cpp hold the field and the result.
class OceanLife : public BonusGame {
public:
    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static OceanLife* create();
    ~OceanLife() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    // The steps, in the order they run.
    void showIntro();
    void onShowIntroFinished();
    void onIntroButtonClicked();
    void hideIntro();
    void showBubbles();
    void onShowBubblesFinished();
    void onBubbleClicked(engine::Node* bubble);
    void breakBubble(engine::Node* bubble, int number);
    void updateLifeAndScore();
    long long computeScore() const;
    int computeMultiplier() const;
    void onUpdateLifeAndScoreFinished();
    void hideBubblesAndLifeAndScore();
    void onShowResultFinished();
    void onResultButtonClicked();

    int lives = 0;
    bool busy = false;
    std::vector<int> bubbleValues;
    std::vector<int> fishNumbers;
    std::vector<int> pickedBubbles;

    // The field's batch node, while the field is shown.
    engine::SpriteBatchNode* field() const;

protected:
    OceanLife();
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    // Arms the button (tag BUTTON) with a tap listener running `action`.
    void armButton(void (OceanLife::*action)());
    void disarmButton();
    bool _buttonArmed = false;
    bool _bubblesArmed = false;
};

} // namespace slots_kelvo
