#pragma once

#include "bonus/BonusGame.h"

#include <vector>

namespace engine {
class Node;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// The bonus game of the "jurassic" machine: twelve eggs, cracked one at a
// time, hand out twelve outcomes drawn before play (DinosaurRules) in the
// order they are cracked: coins, a bomb spell, or the dinosaur that ends
// the game. The coins pay score x bet x multiplier, the bombs bombs x
// multiplier, both in one report. Where the player touches does not
// change the odds. Construction, intro and eggs here;
// LuckyDinosaurEggResult.cpp holds the end of the round and the result.
class LuckyDinosaurEgg : public BonusGame {
public:
    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static LuckyDinosaurEgg* create();
    ~LuckyDinosaurEgg() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    // The steps, in the order they run.
    void loadResource();
    void initData();
    void showIntro();
    void onStartClicked();
    void hideIntro();
    void showEggs();
    void onShowEggsFinished();
    void onEggClicked(engine::Node* egg);
    void crackEgg(engine::Node* egg, int number);
    void showEggSplit(const engine::Vec2& at);
    void revealEgg(int number, const engine::Vec2& at, int outcome, bool dark);
    void onEggCrackFinished(int outcome);
    void updateScoreAndBomb();
    void reportResult();
    void unloadResource();

    long long score = 0;
    long long bombCount = 0;
    int tier = 1;
    std::vector<int> eggTypes;
    std::vector<int> eggResults;
    std::vector<int> openedEggs;
    size_t nextResult = 0;
    bool cracking = false;
    bool gameOver = false;
    // The prizes reported: coins, and bombs x the spin's multiplier.
    long long coinPrize = 0;
    int bombPrize = 0;

protected:
    LuckyDinosaurEgg();
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;
    void beforeBonusEnd() override;

private:
    engine::Vec2 eggPosition(int egg) const;
    bool _armed = false;
    bool _introShown = false;
};

} // namespace slots_kelvo
