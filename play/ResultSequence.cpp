// The presentation of a stopped spin: wild effects, five of a kind, the
// cells' experience, and the line win with what follows it.

#include "play/SlotsSymbolLayer.h"

#include "core/Retained.h"
#include "core/ScoredLine.h"
#include "core/SpinResult.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/events/NotificationCenter.h"
#include "play/ExperienceGain.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"
#include "state/SaturatingInt.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

constexpr float kExperienceSeconds = 1.0f;
constexpr float kWild3Seconds = 3.0f;
// The cell whose action times the experience step: column 1, top visible row.
constexpr size_t kExperienceClockCell = 5;
const char* const kWild = "Wild";
const char* const kWild3 = "Wild3";
constexpr int kWindowRows = 3;

void post(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

void post(const char* name, engine::Ref* object) {
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

// The cell of window cell `cell` (reel x 3 + row), or null outside the window.
SymbolSprite* windowCell(int cell) {
    const int reel = cell / kWindowRows;
    const int row = cell % kWindowRows;
    // The sign is tested on `cell` itself because division truncates toward zero: -1 / 3 would
    // give reel 0 and pass the reel test.
    if (cell < 0 || reel >= ReelGeometry::COLUMNS) {
        return nullptr;
    }
    // The list holds four cells per column, so the visible row moves down by one: window cell 7 is
    // reel 2, row 1, and becomes index 2 x 4 + 2 = 10.
    const size_t index = static_cast<size_t>(ReelGeometry::cellIndex(reel, row + 1));
    return index < PlayScreenState::reelSprites.size() ? PlayScreenState::reelSprites.at(index) : nullptr;
}

// The visible cell of `row` (0 to 2) of `col`, or null.
SymbolSprite* visibleCell(int col, int row) {
    if (col < 0 || col >= ReelGeometry::COLUMNS || row < 0 || row >= kWindowRows) {
        return nullptr;
    }
    return windowCell(col * kWindowRows + row);
}

} // namespace

bool SlotsSymbolLayer::columnZeroCovered() {
    return PlayScreenState::wildSpellArmed;
}

bool SlotsSymbolLayer::playedInLiveRoom() {
    return PlayScreenState::theme && PlayScreenState::theme->getLiveRoom();
}

// Checks the wild step without taking it, so that onWildAnimationEnd can still take it. The chosen
// cells turn into wilds here but stay hidden until that call shows them.
void SlotsSymbolLayer::onWildMagicAnimationBombing(SpinResult* result) {
    if (!awaited.isAwaited(AwaitedStep::WILD_EFFECT, result) || !result) {
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    std::string image;
    for (int cell : result->magicWildCells) {
        if (SymbolSprite* sprite = windowCell(cell)) {
            sprite->symbolName = kWild;
            sprite->showPicture(controller->getSymbolImageResourceName(image, kWild));
            sprite->updateExpIfNeed(controller->getExpBet());
            sprite->setVisible(false);
        }
    }
}

// A null `answered` stands for the stored spin result, yet the step is taken with the argument as
// it came. When the take is refused, the call ends before a cell or the next step is touched.
void SlotsSymbolLayer::onWildAnimationEnd(SpinResult* answered) {
    SpinResult* result = answered ? answered : PlayScreenState::spinResult;
    if (!awaited.take(AwaitedStep::WILD_EFFECT, answered) || !result) {
        return;
    }
    for (int cell : result->magicWildCells) {
        SymbolSprite* sprite = windowCell(cell);
        // Window cells 0 to 2 are column 0; they stay hidden while the armed wild spell covers
        // that column.
        if (sprite && !(cell < kWindowRows && columnZeroCovered())) {
            sprite->setVisible(true);
        }
    }
    // Must come before the branch: the direct call below takes this step at once and would
    // otherwise return without going on.
    awaited.expect(AwaitedStep::FIVE_OF_A_KIND, result);
    if (result->fiveOfAKind) {
        post("MSG_SHOW_FIVEOFALINE", result);
    } else {
        onFiveOfKindAnimationEnd(result);
    }
}

void SlotsSymbolLayer::onFiveOfKindAnimationEnd(SpinResult* answered) {
    SpinResult* result = answered ? answered : PlayScreenState::spinResult;
    if (!awaited.take(AwaitedStep::FIVE_OF_A_KIND, answered) || !result) {
        return;
    }
    // Without experience to show, the one-second wait is left out and the wins are handled
    // directly.
    if (result->expCount < 1) {
        handleSpinResult(result);
    } else {
        showExpAnimation(result);
    }
}

void SlotsSymbolLayer::showExpAnimation(SpinResult* result) {
    // respunReel is -1 when no single reel was spun again. With respunReel 2, only column 2 plays
    // its experience; the cover on column 0 matters only in the other case.
    const bool respun = result->respunReel != -1;
    for (int col = 0; col < ReelGeometry::COLUMNS; ++col) {
        const bool shown = respun ? col == result->respunReel : !(col == 0 && columnZeroCovered());
        for (int row = 0; shown && row < kWindowRows; ++row) {
            if (SymbolSprite* sprite = visibleCell(col, row)) {
                sprite->runExpAction();
            }
        }
    }
    // The share the report sent for the cells, so the bar adds up to the record.
    PlayScreenState::shownExp += cellExpToShow;
    // Cleared once added, so a later pass does not count the same share twice.
    cellExpToShow = 0;
    engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_PBAR", 0);

    // With fewer than six cells there is none to run the timing action, so the sequence goes on at
    // once instead of stopping here.
    if (PlayScreenState::reelSprites.size() <= kExperienceClockCell) {
        handleSpinResult(result);
        return;
    }
    // The callback holds its own reference because the stored result can be replaced while the
    // delay runs.
    std::shared_ptr<SpinResult> held = retained(result);
    PlayScreenState::reelSprites.at(kExperienceClockCell)
        ->runAction(engine::Sequence::create(engine::DelayTime::create(kExperienceSeconds),
                                             engine::CallFunc::create([this, held] {
                                                 if (!PlayScreenState::quitting) {
                                                     handleSpinResult(held.get());
                                                 }
                                             })));
}

// Chooses what follows the cells' experience. A line win is shown first, and if a bonus, won free
// spins or a running free spin is involved, onLineDrawEnd carries on from there. Without a line
// win the next step starts directly, with the bonus ahead of newly won free spins.
void SlotsSymbolLayer::handleSpinResult(SpinResult* result) {
    if (playedInLiveRoom()) {
        post("MSG_UPDATE_ROOM_INFO");
    }
    const bool lineWin = result->totalWin > 0;
    const bool freeWon = result->freeSpins > 0;
    const bool bonusWon = result->bonusWin > 0;
    if (lineWin) {
        // Added as long long before narrowing: 2147483000 + 1000 would overflow an int, and the
        // sum is held to the int range instead.
        PlayScreenState::sessionWin = saturateToInt(static_cast<long long>(PlayScreenState::sessionWin) + result->totalWin);
        post("MSG_DO_COINS_ANIMATION");
        updateShowingCoins(result->totalWin);
        // The label gets this spin's win alone, while sessionWin above gathers the whole session.
        engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_WIN_LABEL", result->totalWin);
        const bool sessionOver = !freeWon && !bonusWon && !result->isFreeSpin;
        if (!sessionOver) {
            // Set before the lines are posted, so an answer that arrives inside the post finds its
            // step awaited.
            awaited.expect(AwaitedStep::LINE_CIRCLE, result);
        }
        post("MSG_DRAW_LINE", result);
        // The lines keep cycling while the session ends.
        if (sessionOver) {
            onSpinSessionEnd(result);
        }
        return;
    }
    if (bonusWon) {
        onBonusStart(result);
    } else if (freeWon) {
        startNewFreeSpinWithResult(result);
    } else {
        goonFreeSpinOrEnd(result);
    }
}

void SlotsSymbolLayer::onLineDrawEnd(SpinResult* answered) {
    SpinResult* result = answered ? answered : PlayScreenState::spinResult;
    if (!awaited.take(AwaitedStep::LINE_CIRCLE, answered) || !result) {
        return;
    }
    std::shared_ptr<SpinResult> held = retained(result);
    const std::function<void()> next = [this, held] {
        SpinResult* shown = held.get();
        // The order matches handleSpinResult, which expects the line step only when at least one
        // of these three tests holds, so one of the branches runs for its results.
        if (shown->bonusWin >= 1) {
            onBonusStart(shown);
        } else if (shown->freeSpins >= 1) {
            startNewFreeSpinWithResult(shown);
        } else if (shown->isFreeSpin) {
            goonFreeSpinOrEnd(shown);
        }
    };
    // The pause for the Wild3 cells comes only when such a change goes with at least two scored
    // lines; in the other cases the next step starts immediately.
    if (!(result->wild3Changed && result->scoredLines.size() > 1)) {
        next();
        return;
    }
    post("MSG_STOP_DRAW_LINE");
    for (int row = 0; row < kWindowRows; ++row) {
        SymbolSprite* sprite = visibleCell(result->wild3Reel, row);
        // The reel may also hold other symbols, so each visible cell is checked by name before it
        // is animated.
        if (sprite && sprite->symbolName == kWild3) {
            sprite->runSymbolAction(0, nullptr);
        }
    }
    scheduleOnce(
        [next](float) {
            // The screen may be on its way out by the end of the three seconds; then neither a
            // bonus nor a free spin is started.
            if (!PlayScreenState::quitting) {
                next();
            }
        },
        kWild3Seconds, "wild3_shown");
}

void SlotsSymbolLayer::onCoinPurchased(long long amount) {
    // Bought coins reach the shown total by the same path as a line win, but leave sessionWin and
    // the win label alone.
    updateShowingCoins(amount);
}

} // namespace slots_kelvo
