#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "play/ColumnState.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Armature;
class ClippingNode;
class Event;
class EventCustom;
class Node;
class NotificationPayload;
class Sprite;
class Touch;
template <class T>
class Vector;
} // namespace engine

namespace slots_kelvo {

class MoveByEx;
class SpinResult;

// The play scene's layer of the five reels: the machine's background, the
// clipping reel window with its twenty cells (PlayScreenState::reelSprites),
// one state and one strip position per column. The play scene makes it
// once per visit of a machine, after PlayScreenState's theme and layout are
// set and the controller holds the machine's reels. Engine thread only.
class SlotsSymbolLayer : public engine::Layer {
public:
    // An autoreleased layer, or null when the base layer or a cell cannot be set up.
    static SlotsSymbolLayer* create();
    // Ends its subscriptions and lets go of its cells.
    ~SlotsSymbolLayer() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    // The centre of the cell at `row` (0 above the window) of `col`, in the
    // reel window's coordinates.
    engine::Vec2 getSpriteCoor(int row, int col);

    // The stop request: from spin state 1 the spin state becomes 2 and so
    // does every scrolling column. Nothing in any other spin state.
    void stopScroll();

    // --- The spin cycle: request, draw, stake, report, scrolling, stop ------
    // A spin is drawn on the device and reported; the columns scroll in
    // 0.1 s steps and stop, staggered, on the drawn outcome only once the
    // server has accepted the report with code 200.

    // "MSG_SPIN": from idle a paid spin (or "MSG_SHOW_OUTOFCOIN" when the
    // shown coins are below the total bet); while spinning, a stop request,
    // which waits for the server's acceptance when the report is unanswered.
    void onSpinPressed(const engine::NotificationPayload& payload);
    // Draws, stakes (unless free), reports and starts the five columns.
    void startSpin(bool freeSpin, int multiplier, bool useWildSpell);
    // Computes the report of `result` (see SpinReport) and sends it; shows
    // the bet's experience at once.
    void uploadSpinResult(SpinResult* result, int totalBet);
    // The control bar counts its coins toward the shown coins + `delta`.
    void updateShowingCoins(long long delta);
    // "updateCB": code 200 hands the reply to the controller and, when it
    // answers this layer's report, stops the reels; another code answering
    // the report abandons the spin (see abandonSpin).
    void uploadSpinResultCallback(engine::EventCustom* event);
    // The end of one step of `col`: the cell that left the window shows the
    // entering symbol above it; a requested column begins its stop.
    void updateColSprite(int col, MoveByEx* move, engine::Node* runner, SpinResult* result);
    // The move carries the column's four cells, in row order, from where they stand.
    void updateColAnimationTargets(int col, MoveByEx* move);
    // The stop of `col`: 5 x col + 5 more steps and a 0.7 s glide that leave
    // the window on `result`'s stop of the column.
    void stopScroll(int col, engine::Node* runner, SpinResult* result);
    // "reel_stop.mp3" once, at the start of a column's glide.
    void playColSpinEffect(int col, SpinResult* result);
    // `col` is at rest; after the last column the result sequence takes over.
    void onSpinScrollEnd(int col, SpinResult* result);
    // "MSG_SPIN_ONE" (the bomb): column `payload` alone is drawn again and
    // scrolls; the new outcome is reported and replaces the spin result.
    void spinOneCol(const engine::NotificationPayload& payload);
    // The swipe on the reel window that asks for a spin ("MSG_START_NEW_SPIN_BY_TOUCH").
    bool onReelTouchBegan(engine::Touch* touch, engine::Event* event);
    void onReelTouchEnded(engine::Touch* touch, engine::Event* event);
    // The result sequence's first step, once the wild effects (if any) are over.
    void onWildAnimationEnd(SpinResult* result);

    // The symbol of the strip position that enters `col` at its next step.
    std::string enteringSymbol(int col);
    // One step of `col` after its cells moved one row down: the cell that
    // left the window at the bottom shows `symbol` and goes back above the
    // window (hidden in column 0 while the wild spell is armed), the cells
    // take their new rows in PlayScreenState::reelSprites and the column's
    // strip position moves one back, wrapping around the strip. A column
    // outside the reels is refused with a log line.
    void recycleColumnCell(int col, const std::string& symbol);
    // The four cells of `col` in row order, for the move that carries them;
    // empty for a column outside the reels.
    engine::Vector<engine::Node*> columnCells(int col) const;

    engine::Sprite* background = nullptr;
    engine::Armature* freeSpinArmature = nullptr;
    engine::Armature* minerArmature = nullptr;
    // Where the last touch that began in the reel window went down, in scene coordinates.
    engine::Vec2 touchStart;
    std::function<void()> levelupContinuation;
    std::vector<STATE> columnStates;
    // Per column, the strip position whose symbol enters at the next step.
    std::vector<int> stripPositions;
    int freeSpinsLeft = 0;
    bool reelWaitMusicOn = false;
    // The last report sent is not answered yet.
    bool awaitingReport = false;

protected:
    SlotsSymbolLayer();

private:
    bool validColumn(int col, const char* operation) const;
    engine::ClippingNode* reelWindow() const;
    void addBackground();
    void addOceanBubbles();
    void addBackingPanel();
    void addReelWindow();
    // False when a cell cannot be made.
    bool fillReelWindow();
    void subscribeToTheSpinCycle();
    // Starts `col` scrolling on `result`: up to 1000 steps, then it gives up.
    void scrollColumn(int col, SpinResult* result);
    // The 1000 steps of `col` ran out without a stop request.
    void onScrollGaveUp(int col);
    // A refused or unanswered report: the columns halt on their rows, the
    // stake and the bet's experience go back to the shown amounts and the
    // controls are freed; the drawn outcome is never shown as won.
    void abandonSpin(const char* reason);

    // What the running spin took from the shown coins and added to the
    // shown experience; given back when it is abandoned.
    long long stakeShown = 0;
    long long betExpShown = 0;
};

} // namespace slots_kelvo
