#pragma once

#include "bonus/BonusGame.h"
#include "bonus/candy/CandyRules.h"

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

// The bonus game of the "candy" machine: a monster walks through five
// rounds of four pots; the player opens one pot a round; a candy adds its
// value x the tier multiplier and the monster walks on, the enough entry
// ends the game at once. The prize is the score x bet x multiplier. All
// rounds are drawn on entering (CandyRules). The intro and the buttons are
// here; CandyMonsterPlay.cpp runs the rounds, CandyMonsterResult.cpp the result.
class CandyMonster : public BonusGame {
public:
    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static CandyMonster* create();
    // Removes the two armature exports the constructor added.
    ~CandyMonster() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    // The one handler of the start, collect and pot buttons.
    void btnCallback(engine::Ref* sender);
    // The steps, in the order they run.
    void initRound();
    void showIntro();
    void hideIntro();
    void showGameScene();
    void firstAction();
    void showSugar();
    void onSugarClicked(int pot);
    void flyCandy(int pot, int entry);
    void eatAction();
    void revealOtherPots(int pot, int entry);
    void onPickFinished(int entry);
    void walkAction();
    void overAction();
    void successAction();
    void hideSugarAndCandy();
    void updateScore();
    void beginShowResult();
    void monsterIdle();
    void monsterWalk();
    void monsterEat();
    void monsterFull();
    void monsterSuccess();

    int walkStep = 0;
    std::vector<std::vector<int>> rounds;
    bool gameOver = false;
    long long totalScore = 0;
    int tierMultiplier = 1;
    // The pots take a tap: a round is open.
    bool potsLive = false;

protected:
    CandyMonster();
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    // The monster, or the layer when the monster's armature is missing, so
    // the sequences timed on it still run.
    engine::Node* monsterClock();
    void playMonster(const char* movement, const char* sound);

    engine::Sprite* background = nullptr;
    engine::Sprite* introPanel = nullptr;
    engine::Sprite* resultPanel = nullptr;
    engine::MenuItem* startButton = nullptr;
    engine::MenuItem* collectButton = nullptr;
    engine::MenuItemImage* shareToggle = nullptr;
    engine::Armature* monster = nullptr;
    std::array<engine::MenuItem*, CandyRules::POTS> pots{};
    std::array<engine::Sprite*, CandyRules::POTS> potGlows{};
    std::array<engine::Sprite*, CandyRules::POTS> candySprites{};
    std::array<engine::Armature*, CandyRules::POTS> clickArmatures{};
    std::array<engine::Label*, CandyRules::POTS> candyLabels{};
    std::array<engine::Label*, CandyRules::ROUNDS> roundLabels{};
    engine::Sprite* coinIcon = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Sprite* enoughSprite = nullptr;
};

} // namespace slots_kelvo
