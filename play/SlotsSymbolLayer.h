#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "play/AwaitedAnswer.h"
#include "play/ColumnState.h"
#include "play/SpinReport.h"

#include <cstdint>
#include <functional>
#include <map>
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
class SymbolSprite;

// The play scene's layer of the five reels: the machine's background, the
// clipping reel window with its twenty cells (PlayScreenState::reelSprites),
// one state and one strip position per column. It runs a spin from the
// request to the stopped reels, then presents the result in a fixed order
// down to the end of the spin session. The play scene makes it once per
// visit of a machine, after PlayScreenState's theme and layout are set and
// the controller holds the machine's reels. Engine thread only.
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
    // which is carried out once the server has accepted the report.
    void onSpinPressed(const engine::NotificationPayload& payload);
    // Draws, stakes (unless free), reports and starts the five columns.
    void startSpin(bool freeSpin, int multiplier, bool useWildSpell);
    // Computes the report of `result` (see SpinReport) and sends it; shows
    // the bet's experience at once.
    void uploadSpinResult(SpinResult* result, int totalBet);
    // The control bar counts its coins toward the shown coins + `delta`.
    void updateShowingCoins(long long delta);
    // "updateCB": code 200 hands the reply to the controller and, when it
    // answers this layer's last report, stops the reels; another code
    // answering that report abandons the spin (see abandonSpin). A reply to
    // any other request (a report given up on, a bonus prize) moves no reel.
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
    // scrolls, once all five columns are at rest; the new outcome is
    // reported and replaces the spin result. The spin's multiplier carries
    // over; no spell is charged again.
    void spinOneCol(const engine::NotificationPayload& payload);
    // The swipe on the reel window that asks for a spin ("MSG_START_NEW_SPIN_BY_TOUCH").
    bool onReelTouchBegan(engine::Touch* touch, engine::Event* event);
    void onReelTouchEnded(engine::Touch* touch, engine::Event* event);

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

    // --- The result sequence -------------------------------------------------
    // Each step calls the next or posts to the part that shows an effect and
    // goes on in the handler of that part's answer. Every answer is taken
    // once: a second answer to the same step continues nothing.

    // The wild effects are over ("MSG_ON_WILD_ANIMATION_END", or directly
    // when the result has none): five of a kind, experience or the result.
    void onWildAnimationEnd(SpinResult* result);
    // "MSG_ON_MAGICLIGHT_BOMB": the magic cells become hidden "Wild" cells.
    void onWildMagicAnimationBombing(SpinResult* result);
    // "MSG_ON_FIVEOFALINE_END".
    void onFiveOfKindAnimationEnd(SpinResult* result);
    // The cells' experience flies and joins the bar; 1.0 s later the result.
    void showExpAnimation(SpinResult* result);
    // Line win, bonus, free spins or the continuation.
    void handleSpinResult(SpinResult* result);
    // "MSG_FINISH_ONE_CIRCLE_DRAW_LINE": 3.0 s of lines were shown.
    void onLineDrawEnd(SpinResult* result);
    // The bonus cells of the line that carries the bonus win animate; the
    // first one's end starts the bonus game.
    void onBonusStart(SpinResult* result);
    // The first bonus cell's animation has completed: the installed bonus
    // launcher (BonusLaunch.h) takes over.
    void onBonusAnimationEnd(SpinResult* result);
    // "MSG_BONUS_END", or the launcher directly: the prize joins the session
    // win; free spins or the continuation.
    void onBonusEnd(SpinResult* result);
    // "MSG_BONUS_UNCONFIRMED": the prize was not confirmed, or the game is
    // missing. Nothing is credited, the shown coins become the server's and
    // the session ends, free spins won by the spin included.
    void onBonusUnconfirmed(SpinResult* result);
    // Won free spins, after a level-up check.
    void startNewFreeSpinWithResult(SpinResult* result);
    void startNewFreeSpinWithResultCallback(SpinResult* result);
    // "MSG_START_GIFT_FREESPIN": a series of `count` gift free spins.
    void startGiftFreeSpin(int count);
    // The next free spin of the series, or the end of the session.
    void goonFreeSpinOrEnd(SpinResult* result);
    void goonFreeSpinOrEndCallback(SpinResult* result);
    // The free-spin look; only the machine "grich" has one.
    void freeSpinUIChange(bool on);
    // With the player's level above the shown one: the level-up panel, and
    // `then` once it is dismissed; otherwise `then` at once. Nothing while quitting.
    void checkLevelup(bool autoDismiss, std::function<void()> then);
    // 5.0 s after a level-up inside a free-spin series.
    void autoDismissLevelup(float elapsed);
    // "MSG_ON_LEVELUP_DISMISSED": the level's reward, as the spin reports
    // credited it, joins the shown amounts; the sequence goes on.
    void onLevelupDismissed();
    // Asks the server for nine level-table rows from `level` when its row is missing.
    void loadLevelInfoIfNeed(int level);
    // "getLevelInformationCB": code 200 appends the rows to the level table.
    void onLevelInfoCallback(engine::EventCustom* event);
    // Posts "MSG_SPIN_SESSION_END".
    void onSpinSessionEnd(SpinResult* result);
    // "MSG_ONFREESPIN_DLG_END": the session's big or mega win, or the end.
    void onFreeSpinDlgEnd(SpinResult* result);
    // "MSG_BIG_MEGA_WIN_END", or directly without a celebration: the last level-up check.
    void allActionsStopped();
    // The controls come back: "MSG_ENABLE_ALL_BTN", idle, "MSG_ALLACTION_STOPPED".
    void allActionsStoppedCallback();
    // "MSG_COIN_PURCHASED_OK": the shown coins rise by the amount.
    void onCoinPurchased(long long amount);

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
    void subscribe();
    // Starts `col` scrolling on `result`: up to 1000 steps, then it gives up.
    void scrollColumn(int col, SpinResult* result);
    // Every scrolling column is asked to stop.
    void requestColumnStops();
    // The 1000 steps of `col` ran out without a stop request.
    void onScrollGaveUp(int col);
    // A refused or unanswered report: the columns halt on their rows, the
    // stake and the bet's experience go back to the shown amounts, the
    // music of a re-spin goes back to the spin's, "MSG_SPIN_ABANDONED" is
    // posted and the controls are freed; the drawn outcome is never shown as won.
    void abandonSpin(const char* reason);
    // After a bomb re-spin: its waiting music gives way to the spin's again.
    void restoreSpinMusic();
    // The bonus step is over: the music comes back and, when `credit`, the
    // bonus win joins the session win; then free spins or the continuation.
    void finishBonus(SpinResult* result, bool credit);
    // The shown coins' target becomes the player's coins on the server,
    // less a level reward still to be shown.
    void showServerCoins();
    // Column 0 is covered by the armed wild spell's big wild.
    static bool columnZeroCovered();
    // The machine is played in a tournament room.
    static bool playedInLiveRoom();

    // What the running spin took from the shown coins and added to the
    // shown experience; given back when it is abandoned.
    long long stakeShown = 0;
    long long betExpShown = 0;
    // The last report: whether its answer is awaited, its number (0 when it
    // could not be sent), and a stop the player asked for meanwhile.
    bool reportPending = false;
    std::uintptr_t reportNumber = 0;
    bool stopRemembered = false;
    // The coin change the last report sent; and, by number, that of each
    // report given up on unanswered, which the server may still accept.
    long long reportCoinChange = 0;
    std::map<std::uintptr_t, long long> givenUpReports;
    // The last report's cells' experience, shown by the experience step.
    long long cellExpToShow = 0;
    // The level reward the last report carries, and what accepted reports
    // credited that the shown amounts do not hold yet.
    LevelReward reportReward;
    LevelReward rewardToShow;
    // The "grich" free-spin look is shown (also when its armatures are missing).
    bool freeSpinLookOn = false;
    // The answer the result sequence waits for.
    AwaitedAnswer awaited;
};

} // namespace slots_kelvo
