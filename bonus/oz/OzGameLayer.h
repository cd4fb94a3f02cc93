#pragma once

#include "bonus/BonusGame.h"
#include "bonus/oz/WitchRules.h"

#include "engine/math/Color4B.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

namespace slots_kelvo {

class SpinResult;

// The bonus game of the "oz" machine: a climb of four rows of five
// face-down cards over the reels (a layer of the play scene, not a scene
// of its own). One pick a row from the bottom; the row's other cards are
// then shown. Coins add to the score, the line card adds the row's coin
// sum, the witch ends the climb at once (WitchRules). The prize, score x
// bet x multiplier, is reported once under the played machine's tag; at the
// end the layer posts "MSG_BONUS_END" and removes itself. It claims every
// touch that reaches it. Building is here; OzGamePicks.cpp plays the rows,
// OzGameResult.cpp shows the result.
class OzGameLayer : public BonusGame {
public:
    // The layer over the reels, dimmed with `colour` over `width` x `height`;
    // its report's theme is the played machine's tag.
    static OzGameLayer* create(SpinResult* result, const engine::Color4B& colour, float width, float height);

    void onEnter() override;
    void onExit() override;
    std::vector<engine::Vec2> touchTargets() const override;

    const WitchRules::Climb& climb() const { return _climb; }
    const std::vector<long long>& row() const { return rowValues; }
    bool isTurning() const { return cardTurning; }
    bool passed() const { return WitchRules::passed(_climb); }

    // Where a row's values come from; the controller's draw unless a test gives another.
    WitchRules::RowDraw rowDraw = WitchRules::controllerDraw;

    // Claims every touch that reaches the layer.
    bool onLayerTouchBegan(engine::Touch* touch, engine::Event* event);

    // The steps, in the order they run.
    void btnCallback(int tag);
    void showBoard();
    void changeCard(int row, int column);
    void cardClicked(int row, int column);
    void cardScored(int row, int column);
    void goOnOrGameOver();

protected:
    explicit OzGameLayer(const std::string& themeTag);
    bool initWithColor(const engine::Color4B& colour, float width, float height);
    bool inOwnScene() const override { return false; }
    void showResult() override;
    void hideResult() override;
    void showShareChecked(bool checked) override;

private:
    void onPick(int row, int column);
    engine::Node* cardAt(int row, int column) const;
    engine::Node* board() const;
    // The coins, witch or line picture (and value) laid over a card.
    engine::Node* markCard(engine::Node* card, long long value, long long rowSum, float labelScale);

    std::vector<long long> rowValues;
    WitchRules::Climb _climb;
    bool cardTurning = false;
    bool startEnabled = false;
    // The picked card's value as drawn: coins, 0 the witch, -1 the line card.
    long long drawnValue = 0;
};

} // namespace slots_kelvo
