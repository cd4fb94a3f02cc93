#pragma once

#include "bonus/BonusGame.h"
#include "bonus/vampire/VampireRules.h"

#include <vector>

namespace engine {
class Node;
class Sprite;
class Texture2D;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// The bonus game of the "vampire" machine: a pair-memory game of eighteen
// cards against a 25-second clock that starts with the first touch on a
// card. Two cards of one kind stay up and earn the kind's pair value; two
// of two kinds turn back 0.8 s after both are up. All nine pairs, or the
// clock, end the game; the prize is the pairs' sum x bet x multiplier,
// reported once whichever end comes first. The deck is drawn on entering
// (VampireRules). Loading and the intro are here; BloodyCardPlay.cpp turns
// the cards, BloodyCardClock.cpp runs the clock and the ends,
// BloodyCardResult.cpp shows the result.
class BloodyCard : public BonusGame {
public:
    // A back tag of no card: no card is open in that slot.
    static constexpr int NO_CARD = 8;
    static constexpr int FIRST_BACK_TAG = 9;
    static constexpr int FIRST_FACE_TAG = FIRST_BACK_TAG + VampireRules::CARDS;

    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static BloodyCard* create();
    ~BloodyCard() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    // The steps, in the order they run.
    void initData();
    void showLoading();
    void loadPlistResource();
    void onSheetLoaded(engine::Texture2D* texture);
    void onLoadPlistResourceFinished();
    void loadImageResource();
    void onImageLoaded();
    void onLoadImageResourceFinished();
    void loadAnimationResource();
    void onLoadAnimationResourceFinished();
    void hideLoading();
    void showIntro();
    void onShowIntroFinished();
    void onStartClicked();
    void hideIntro();
    void showCards();
    void onShowCardsFinished();
    void showTimeBar();
    void onShowTimeBarFinished();
    // A tap on the layer: the card whose rectangle holds it, if any, is touched.
    void onCardTouchEnded(const engine::Vec2& world);
    void onCardClicked(int card);
    bool isCardOpening(int backTag) const;
    bool isCardOpened(int backTag) const;
    bool areTwoCardsOpening() const;
    bool areTwoCardsMatch(int firstTag, int secondTag) const;
    void flipBackToFront(engine::Node* back, engine::Node* face);
    void onBackTurned(engine::Node* face);
    void onFlipToFrontFinished();
    void onAnimateCardScoreToTotalScore(int value);
    void flipTwoCardsToBack();
    void flipFrontToBack(engine::Node* back, engine::Node* face);
    void onFaceTurned(engine::Node* back);
    void onFlipToBackFinished(engine::Node* back);
    void startCounting();
    void onScheduleUpdateTime(float dt);
    void showTimeup();
    void onShowTimeupFinished();
    void onGameFinished();
    void unloadPlistResource();
    void unloadImageResource();

    int plistCount = 1;
    int plistLoaded = 0;
    int imageCount = 3;
    int imageLoaded = 0;
    VampireRules::Clock clock;
    // The sum of the pair values found; the prize is kept apart in `win`.
    long long totalScore = 0;
    long long win = 0;
    std::vector<int> deck;
    VampireRules::PairTable pairValues{};
    std::vector<engine::Vec2> cardPositions;
    int firstOpenTag = NO_CARD;
    int secondOpenTag = NO_CARD;
    std::vector<int> matchedTags;
    bool startEnabled = false;
    bool clockStarted = false;
    bool inputLocked = false;
    // The touch listener is in: the cards take touches.
    bool cardsLive = false;
    // The game has ended (all pairs, or the clock) and its prize is computed.
    bool gameFinished = false;

protected:
    BloodyCard();
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    // The card of a back or face tag, 0 .. 17.
    static int cardOf(int tag);
    // The face picture of card `card`.
    std::string facePicture(int card) const;
    void scoreOpenPair();
};

} // namespace slots_kelvo
