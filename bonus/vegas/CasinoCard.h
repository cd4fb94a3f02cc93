#pragma once

#include "bonus/BonusGame.h"
#include "bonus/vegas/CasinoRules.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class EventCustom;
class Label;
class Menu;
class MenuItem;
class Node;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// The card gamble: one face-down card, a suit drawn for each guess; a right
// colour doubles the amount at stake, a right suit quadruples it, a wrong
// guess ends the game (CasinoRules). Two callers, told apart by `stake`:
// below 1 it is the "vegas" machine's bonus game, which starts from 100 x
// its tier, pays its final amount x multiplier x bet through the skeleton
// and ends on a result panel; 1 or more it is the play screen's double-win
// game on that stake, which reports the change of coins under
// "common_casino" and, once the server has stored it, pops its scene and
// posts "MSG_ON_CARDGAME_END" with the change the server's coins show (no
// object for none). Building is here; CasinoCardPlay.cpp runs the guesses,
// CasinoCardReport.cpp the reports and the result panel.
class CasinoCard : public BonusGame {
public:
    // The double-win game's theme of its report.
    static constexpr const char* DOUBLE_THEME = "common_casino";

    // Null for a bonus game (stake below 1) without a spin result.
    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result, long long stake);
    static CasinoCard* create(SpinResult* result, long long stake);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    bool isInCommongame() const { return stake > 0; }
    const CasinoRules::Stakes& amounts() const { return stakes; }
    int tier() const { return tierMultiplier; }
    long long shown() const { return shownValue; }
    // The guess buttons and the take-win button take a touch now.
    bool guessesOpen() const;
    bool takeWinOpen() const;
    // The double-win game's report went out and its answer is awaited.
    bool isChangeReported() const { return _changeReport != 0; }

    // The steps, in the order they run.
    void showIntro();
    void onStartClicked();
    void hideIntro();
    void showGameScene();
    void onGuess(CardGuess guess);
    void showCard();
    void onFlipToFrontFinished();
    void showCardHistory();
    void flipFrontToBack();
    void onFlipToBackFinished();
    void updateShowingCoins(long long delta);
    void updateShowingCoinsStep();
    void onCountDone();
    void onTakeWin();
    void updateScore(long long value);
    void beginShowResult();
    void hideResource();

protected:
    CasinoCard(SpinResult* result, long long stake);
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    // The double-win game: the answer to its report, and the end.
    void onChangeReply(engine::EventCustom* event);
    void onChangeNotConfirmed(const char* why);
    void endDoubleWin(long long change);
    void setOdds(long long current);
    void showValue(long long value);
    void enableGameMenu(bool enabled);
    engine::Node* gameMenu() const;
    engine::MenuItem* takeWinButton() const;

    long long stake;
    CasinoRules::Stakes stakes;
    int tierMultiplier = 1;
    CardGuess guess = CardGuess::TAKE_WIN;
    CardSuit drawnSuit = CardSuit::DIAMOND;
    long long shownValue = 0;
    long long targetValue = 0;
    long long valueStep = 0;
    bool startEnabled = false;
    // The six guess buttons, in the order red, black, spade, heart, club, diamond.
    std::array<engine::MenuItem*, 6> guessButtons{};
    std::uintptr_t _changeReport = 0;
    bool _doubleEnded = false;
};

} // namespace slots_kelvo
