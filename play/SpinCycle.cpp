// The spin cycle of the reel layer: request, draw, stake, report, the
// columns' steps, the staggered stop, the bomb's re-spin and the swipe.

#include "play/SlotsSymbolLayer.h"

#include "core/SpinResult.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBack.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/runtime/Director.h"
#include "play/MoveByEx.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SpinReport.h"
#include "play/StripPosition.h"
#include "play/SymbolSprite.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "state/WildFeatures.h"

#include <algorithm>
#include <cmath>

namespace slots_kelvo {

namespace {

constexpr float kStepSeconds = 0.1f;
constexpr float kGlideSeconds = 0.7f;
// 100 s of steps: a spin the server never accepts stops scrolling then.
constexpr unsigned int kStepsBeforeGivingUp = 1000;
constexpr float kSwipeThreshold = 10.0f;
constexpr int kAccepted = 200;

void post(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

// Extra steps a column runs after its stop request: the stagger.
int stopSteps(int col) {
    // Column 0 runs 5 steps, column 1 runs 10 and column 2 runs 15; at 0.1 s a step, each column
    // comes to rest half a second after the one before.
    return 5 * col + 5;
}

engine::Vec2 stepDelta() {
    return engine::Vec2(0, -PlayScreenState::symbolSize.height);
}

} // namespace

// One button both starts and stops, told apart by spinState: 0 is at rest and starts a spin, 1 is
// scrolling and asks for the stop, 2 is already stopping and ignores the press.
void SlotsSymbolLayer::onSpinPressed(const engine::NotificationPayload&) {
    if (PlayScreenState::spinState == 2) {
        return;
    }
    if (PlayScreenState::spinState == 1) {
        // The reels may not stop before the server accepted the spin: the
        // stop waits for the acceptance.
        if (reportPending) {
            // State 2 makes further presses do nothing, while the flag lets
            // uploadSpinResultCallback tell this wait from a stop already under way.
            stopRemembered = true;
            PlayScreenState::spinState = 2;
        } else {
            stopScroll();
        }
        return;
    }
    // Both refusals come before anything is changed or disabled, so leaving here needs no
    // restoring.
    const int totalBet = SlotsController::getInstance()->getTotalBet();
    if (totalBet <= 0) {
        engine::log("reels", "spin refused: the total bet is %d", totalBet);
        return;
    }
    if (PlayScreenState::shownCoins < static_cast<long long>(totalBet)) {
        post("MSG_SHOW_OUTOFCOIN");
        return;
    }
    PlayScreenState::keepSpinResult(nullptr);
    PlayScreenState::sessionWin = 0;
    freeSpinsLeft = 0;
    PlayScreenState::freeSpinsWon = 0;
    post("MSG_DISABLE_ALL_BTN");
    post("MSG_ON_SPIN_STARTED");
    startSpin(false, PlayScreenState::multiplier, PlayScreenState::wildSpellArmed);
}

// Draws the outcome locally, shows the stake as taken, reports the spin and sets the columns
// scrolling. The result is known from the start; the server's reply only decides whether the reels
// may stop on it.
void SlotsSymbolLayer::startSpin(bool freeSpin, int multiplier, bool useWildSpell) {
    // The spin's answer reaches the reels only while their scene runs: a spin
    // asked for while it is still covered (a bonus game's scene leaves at the
    // end of the frame) starts once the scene runs again.
    if (!isRunning()) {
        runAction(engine::CallFunc::create(
            [this, freeSpin, multiplier, useWildSpell] { startSpin(freeSpin, multiplier, useWildSpell); }));
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    post("MSG_STOP_DRAW_LINE");
    post("MSG_UPDATE_WIN_LABEL");
    // A machine without a "Wild" cannot show the spell, so it is not spent there.
    if (controller->getWildCount() == 0 || (useWildSpell && !controller->canUseWildSpell())) {
        useWildSpell = false;
        post("MSG_DROP_WILDSPELL");
    }
    SpinResult* result = controller->spin(useWildSpell, freeSpin && PlayScreenState::isMachine("grich"));
    result->isFreeSpin = freeSpin;
    result->wildSpellUsed = useWildSpell;
    result->multiplier = multiplier;
    // The win has to be multiplied before uploadSpinResult, which builds the report from this
    // result.
    result->totalWin = multipliedWin(result->totalWin, multiplier);

    const int totalBet = controller->getTotalBet();
    // Remembers what was taken from the shown coins so that abandonSpin can give it back. It stays
    // 0 for a free spin, where nothing is taken.
    stakeShown = 0;
    if (!freeSpin) {
        stakeShown = totalBet;
        updateShowingCoins(-static_cast<long long>(totalBet));
    }
    uploadSpinResult(result, totalBet);
    PlayScreenState::keepSpinResult(result);
    // Gives up this method's own reference. The result is still used below and by the columns'
    // callbacks, so it lives on through keepSpinResult, which must come first.
    result->release();

    if (freeSpin) {
        // The number posted still includes this spin: with 5 left, 5 is posted and 4 remain.
        engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_FREE_SPIN", freeSpinsLeft);
        --freeSpinsLeft;
    }
    PlayScreenState::spinState = 1;
    for (int col = 0; col < ReelGeometry::COLUMNS; ++col) {
        scrollColumn(col, result);
    }
}

// Scrolls one column by repeating a one-cell move followed by updateColSprite. The column leaves
// this loop when a stop is requested, when the spin is abandoned, or when the repeats run out.
void SlotsSymbolLayer::scrollColumn(int col, SpinResult* result) {
    if (!validColumn(col, "a spin")) {
        return;
    }
    STATE& state = columnStates[static_cast<size_t>(col)];
    state = nextColumnState(state, ColumnEvent::SPIN_STARTED);
    // One cell carries the actions for the whole column, while the move shifts all the cells it
    // has as targets. The same node is passed along to stopScroll, which must halt the loop on the
    // node that runs it.
    engine::Node* runner = PlayScreenState::reelSprites.at(static_cast<size_t>(ReelGeometry::cellIndex(col, 0)));
    MoveByEx* move = MoveByEx::create(kStepSeconds, stepDelta());
    updateColAnimationTargets(col, move);
    auto* step = engine::Sequence::create(move, engine::CallFunc::create([this, col, move, runner, result] {
                                              updateColSprite(col, move, runner, result);
                                          }));
    runner->runAction(engine::Sequence::create(engine::Repeat::create(step, kStepsBeforeGivingUp),
                                               engine::CallFunc::create([this, col] { onScrollGaveUp(col); })));
}

// Builds the report, shows the bet's experience ahead of the reply and sends the report. A bomb's
// re-spin passes a total bet of 0.
void SlotsSymbolLayer::uploadSpinResult(SpinResult* result, int totalBet) {
    SlotsController* controller = SlotsController::getInstance();
    SpinReportInput input;
    input.theme = PlayScreenState::theme ? PlayScreenState::theme->tag : std::string();
    input.totalBet = totalBet;
    input.currentBet = controller->getCurrentBet();
    input.expBet = controller->getExpBet();
    input.extraXp = PlayScreenState::theme ? PlayScreenState::theme->extraXp : 0;
    input.shownLevel = PlayScreenState::shownLevel;
    input.shownExp = PlayScreenState::shownExp;
    const SpinReport report = makeSpinReport(*result, input);

    betExpShown = 0;
    if (report.betExp > 0) {
        // Kept apart from the shown total so that abandonSpin can take back exactly this amount.
        betExpShown = report.betExp;
        PlayScreenState::shownExp += report.betExp;
        engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_PBAR", report.betExp);
        post("MSG_DO_EXP_ANIMATION");
    }
    cellExpToShow = report.cellExp;
    reportReward = report.reward;
    stopRemembered = false;
    // Until the reply clears it, this flag holds back a pressed stop and refuses a bomb re-spin.
    reportPending = true;
    reportCoinChange = report.coinChange;
    // The reply is recognised by this number. If it is 0, no reply is taken as this spin's answer.
    reportNumber = SlotsKelvoClient::getInstance()->update(
        report.coinChange, report.xpChange, report.levelChange, report.wildSpellChange, report.boost5Change,
        report.bombChange, report.theme, report.currentBet, report.totalBet, report.winCoin);
    if (report.rewardRowMissing) {
        loadLevelInfoIfNeed(static_cast<int>(report.newLevel));
    }
}

// Counts from the coins now shown and replaces a target not yet reached: 1000 shown and a delta of
// -50 aims at 950. Corrections that must add to a running change use += on targetCoins instead.
void SlotsSymbolLayer::updateShowingCoins(long long delta) {
    PlayScreenState::targetCoins = PlayScreenState::shownCoins + delta;
    post("MSG_UPDATE_COIN_LABEL");
}

// Sorts a reply into one of three kinds: the answer to the pending report, a late answer to a
// report given up on, or an answer to some other update. Only the first may stop or abandon the
// reels.
void SlotsSymbolLayer::uploadSpinResultCallback(engine::EventCustom* event) {
    auto* response = event ? static_cast<SlotsKelvoResponse*>(event->getUserData()) : nullptr;
    if (!response) {
        engine::log("reels", "an \"updateCB\" without a reply is ignored");
        return;
    }
    // A late reply to a report given up on is not the answer to the next one.
    const bool ours = reportPending && reportNumber != 0 && response->requestNumber == reportNumber;
    if (ours) {
        reportPending = false;
    }
    const int code = response->result["code"].asInt();
    // The entry is erased whatever the code says, so a report is settled once at most. An accepted
    // one with a stored change of 150 raises the coin target by 150; a refused one changes
    // nothing, as the stake has already gone back.
    const auto givenUp = ours ? givenUpReports.end() : givenUpReports.find(response->requestNumber);
    if (givenUp != givenUpReports.end()) {
        const long long change = givenUp->second;
        givenUpReports.erase(givenUp);
        // The server took a spin the reels gave up on: its change reaches
        // the shown coins after all, since the stake was given back.
        if (code == kAccepted) {
            PlayScreenState::targetCoins += change;
            post("MSG_UPDATE_COIN_LABEL");
        }
    }
    if (code == kAccepted) {
        // Done for each accepted reply, even one that does not belong to the spin on screen, since
        // it still carries the server's data.
        SlotsController::getInstance()->parseUploadSpinResultCallbackData(response->result);
        if (ours) {
            rewardToShow += reportReward;
            // Acceptance itself brings on the stop, with or without a press: state 1 means nobody
            // pressed, and the flag means a press has been waiting in state 2.
            if (stopRemembered || PlayScreenState::spinState == 1) {
                stopRemembered = false;
                PlayScreenState::spinState = 2;
                requestColumnStops();
            }
        }
        return;
    }
    // A refusal halts the reels only if it answers the spin they are showing; once the screen is
    // being left they are no longer touched.
    if (ours && !PlayScreenState::quitting) {
        engine::log("reels", "the spin report was refused with code %d: %s", code,
                    response->result["errMsg"].asString().c_str());
        abandonSpin("refused");
    }
}

// Runs after each one-cell move, both in the free scroll and in the stop: it recycles a cell with
// the next symbol, renews the move's targets, and begins the stop if one was requested. Stops
// therefore start on a cell boundary.
void SlotsSymbolLayer::updateColSprite(int col, MoveByEx* move, engine::Node* runner, SpinResult* result) {
    if (PlayScreenState::quitting || !validColumn(col, "a step")) {
        return;
    }
    std::string symbol = enteringSymbol(col);
    if (col == 2 && result->isFreeSpin && PlayScreenState::isMachine("grich") && isWildName(symbol) &&
        SlotsController::getInstance()->getSymbolForKey("Wild3")) {
        symbol = "Wild3";
    }
    recycleColumnCell(col, symbol);
    updateColAnimationTargets(col, move);
    STATE& state = columnStates[static_cast<size_t>(col)];
    if (state == STOP_REQUESTED) {
        // The state has to leave STOP_REQUESTED before the stop begins: the stop's own steps come
        // back through this method and would otherwise start it again.
        state = nextColumnState(state, ColumnEvent::STEP_ENDED);
        stopScroll(col, runner, result);
    }
}

// Hands the move the column's present cells. It is needed before a move first runs and again after
// each recycled cell.
void SlotsSymbolLayer::updateColAnimationTargets(int col, MoveByEx* move) {
    move->setTargets(columnCells(col));
}

// Replaces the open-ended scroll by a counted number of steps and a slow glide that ends on the
// drawn stop.
void SlotsSymbolLayer::stopScroll(int col, engine::Node* runner, SpinResult* result) {
    if (!validColumn(col, "a stop") || static_cast<size_t>(col) >= result->stops.size()) {
        return;
    }
    const int length = SlotsController::getInstance()->getReelStripsLength();
    const int steps = stopSteps(col);
    // Sets the strip position so that the drawn stop arrives when the steps are used up; a column
    // with more steps starts further along. For stop 12 in column 1, which runs 10 steps, rowZero
    // is 11 and the position becomes 20, both wrapped to the strip's length.
    const int rowZero = wrapStripPosition(result->stops[static_cast<size_t>(col)] - 1, length);
    stripPositions[static_cast<size_t>(col)] = wrapStripPosition(rowZero + steps - 1, length);

    MoveByEx* move = MoveByEx::create(kStepSeconds, stepDelta());
    updateColAnimationTargets(col, move);
    MoveByEx* glide = MoveByEx::create(kGlideSeconds, stepDelta());
    engine::Vector<engine::FiniteTimeAction*> sequence;
    auto endOfStep = [this, col, runner, result](MoveByEx* action) {
        return engine::CallFunc::create([=] { updateColSprite(col, action, runner, result); });
    };
    for (int i = 0; i < steps; ++i) {
        sequence.pushBack(move);
        sequence.pushBack(endOfStep(move));
    }
    // The glide was created before the steps recycled any cells, so it gets its targets only now,
    // just before it runs.
    sequence.pushBack(engine::CallFunc::create([this, col, glide] { updateColAnimationTargets(col, glide); }));
    sequence.pushBack(engine::CallFunc::create([this, col, result] { playColSpinEffect(col, result); }));
    sequence.pushBack(engine::EaseBackOut::create(glide));
    sequence.pushBack(endOfStep(glide));
    sequence.pushBack(engine::CallFunc::create([this, col, result] { onSpinScrollEnd(col, result); }));
    // Ends the repeated scroll, and with it the give-up callback at its end. Without this, two
    // actions would move the column at once.
    runner->stopAllActions();
    runner->runAction(engine::Sequence::create(sequence));
}

void SlotsSymbolLayer::playColSpinEffect(int, SpinResult*) {
    engine::SimpleAudioEngine::getInstance()->playEffect("reel_stop.mp3", false, 1.0f, 0.0f, 1.0f);
}

// Each column reports here after its glide, and all but the last to rest return early. The last
// one leads on to the wild effects and what follows them.
void SlotsSymbolLayer::onSpinScrollEnd(int col, SpinResult* result) {
    if (PlayScreenState::quitting || !validColumn(col, "the end of a stop")) {
        return;
    }
    STATE& state = columnStates[static_cast<size_t>(col)];
    state = nextColumnState(state, ColumnEvent::GLIDE_ENDED);
    for (STATE other : columnStates) {
        if (other != STOPPED) {
            return;
        }
    }
    post("MSG_HIDE_LIVE_MORE");
    restoreSpinMusic();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // The effect may answer inside the post: the wait starts before it.
    awaited.expect(AwaitedStep::WILD_EFFECT, result);
    // At most one effect is shown, with the magic wild ahead of the in-line one. With neither
    // there is nobody to answer, so the next step is called directly.
    if (!result->magicWildCells.empty()) {
        centre->postNotification("MSG_SHOW_WILD_MAGIC", result);
    } else if (!result->wildInLineReels.empty()) {
        centre->postNotification("MSG_SHOW_WILD_INLINE", result);
    } else {
        onWildAnimationEnd(result);
    }
}

void SlotsSymbolLayer::restoreSpinMusic() {
    // Set only by a bomb's re-spin. Without this check the music would start over at the end of
    // each ordinary spin.
    if (!reelWaitMusicOn) {
        return;
    }
    reelWaitMusicOn = false;
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->stopBackgroundMusic(true);
    audio->playBackgroundMusic(PlayScreenState::autoSpin ? "auto_free_spin.mp3" : "spin.mp3", true);
}

// Draws one column anew for a bomb, keeps the other columns' outcome as the base, and reports the
// new result as an update of its own. The payload must be an integer naming a valid column.
void SlotsSymbolLayer::spinOneCol(const engine::NotificationPayload& payload) {
    const int col = payload.asInt();
    SpinResult* old = PlayScreenState::spinResult;
    // The other columns' step callbacks hold the result until they rest.
    const bool allAtRest = std::all_of(columnStates.begin(), columnStates.end(),
                                       [](STATE state) { return state == STOPPED; });
    if (!payload.isInt() || !validColumn(col, "a bomb re-spin") || !old || !allAtRest || reportPending) {
        engine::log("reels", "a bomb re-spin needs the reels at rest and a spin to change");
        // The controls are given back only if nothing is moving or waiting for a reply; otherwise
        // the spin under way will do it when it ends.
        if (allAtRest && !reportPending && PlayScreenState::spinState == 1) {
            // The control bar took the controls for it: they come back.
            PlayScreenState::spinState = 0;
            post("MSG_ENABLE_ALL_BTN");
        }
        return;
    }
    engine::SimpleAudioEngine::getInstance()->playBackgroundMusic("reel_wait_bonus.mp3", true);
    reelWaitMusicOn = true;
    SpinResult* result = SlotsController::getInstance()->spinCol(old, col);
    result->respunReel = col;
    // The new outcome is drawn without the wild spell; the boost the spin
    // paid for still multiplies it.
    result->multiplier = old->multiplier;
    result->wildSpellUsed = false;
    result->totalWin = multipliedWin(result->totalWin, old->multiplier);
    // The former result may be gone after this, so everything needed from it is read above.
    PlayScreenState::keepSpinResult(result);
    result->release();
    // The other columns stay STOPPED, so onSpinScrollEnd goes on as soon as this one has finished
    // its glide.
    scrollColumn(col, result);
    // A re-spin takes no stake; a value left from the first spin would be paid back if this one
    // were abandoned.
    stakeShown = 0;
    uploadSpinResult(result, 0);
}

// Reached when a column's repeats run out. The first column to get here abandons the spin for all;
// the check for SCROLLING keeps any other from doing so again.
void SlotsSymbolLayer::onScrollGaveUp(int col) {
    if (PlayScreenState::quitting || !validColumn(col, "giving up") ||
        columnStates[static_cast<size_t>(col)] != SCROLLING) {
        return;
    }
    // Has to come before abandonSpin, which clears reportPending. The stored change lets a late
    // acceptance still reach the shown coins.
    if (reportPending && reportNumber != 0) {
        givenUpReports[reportNumber] = reportCoinChange;
    }
    abandonSpin("not answered");
}

// Brings the screen back to rest without an outcome: it halts the columns, returns the stake and
// the experience shown ahead, and frees the controls.
void SlotsSymbolLayer::abandonSpin(const char* reason) {
    engine::log("reels", "the spin is abandoned (%s): the reels halt and the stake goes back", reason);
    reportPending = false;
    stopRemembered = false;
    for (int col = 0; col < ReelGeometry::COLUMNS && validColumn(col, "halting"); ++col) {
        STATE& state = columnStates[static_cast<size_t>(col)];
        // After a bomb's re-spin only one column is moving; the others keep their places and
        // visibility.
        if (state == STOPPED) {
            continue;
        }
        state = STOPPED;
        for (int row = 0; row < ReelGeometry::ROWS; ++row) {
            SymbolSprite* cell =
                PlayScreenState::reelSprites.at(static_cast<size_t>(ReelGeometry::cellIndex(col, row)));
            cell->stopAllActions();
            // A cell may have been halted between two rows, so it is put back on its grid place.
            cell->setPosition(getSpriteCoor(row, col));
            // A bomb's re-spin hid the column's cells; the wild spell's stay hidden.
            cell->setVisible(!cell->stayHidden);
        }
    }
    if (stakeShown != 0) {
        // Added to the target, not to the shown coins: if the label is still on its way from 1000
        // to 950, it now heads back to 1000. The stake is then cleared so that it cannot be
        // returned twice.
        PlayScreenState::targetCoins += stakeShown;
        stakeShown = 0;
        post("MSG_UPDATE_COIN_LABEL");
    }
    if (betExpShown != 0) {
        // The experience total is corrected first; the gain of 0 posted afterwards then only has
        // the bar follow it.
        PlayScreenState::shownExp -= betExpShown;
        betExpShown = 0;
        engine::NotificationCenter::getInstance()->postNotification("MSG_UPDATE_PBAR", 0);
    }
    restoreSpinMusic();
    // The state is at rest before the posts go out, so a listener that starts a new spin is not
    // taken for one asking to stop.
    PlayScreenState::spinState = 0;
    post("MSG_SPIN_ABANDONED");
    post("MSG_ENABLE_ALL_BTN");
}

// Follows a touch only if it begins inside the reel window, edges included, while the reels are at
// rest. Returning false means its end is not reported here.
bool SlotsSymbolLayer::onReelTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::ClippingNode* window = reelWindow();
    if (PlayScreenState::spinState != 0 || !window) {
        return false;
    }
    const engine::Vec2 local = window->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = window->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) {
        return false;
    }
    // Kept in screen coordinates, unlike the local point tested above, because the end of the
    // touch is compared in screen coordinates.
    touchStart = touch->getLocation();
    return true;
}

// A vertical swipe in either direction starts a spin: from y 300, ending at 289 is enough, while
// 290 is exactly the threshold and is not. The state is checked again because a spin may have
// begun during the touch.
void SlotsSymbolLayer::onReelTouchEnded(engine::Touch* touch, engine::Event*) {
    if (PlayScreenState::spinState == 0 && std::fabs(touch->getLocation().y - touchStart.y) > kSwipeThreshold) {
        post("MSG_START_NEW_SPIN_BY_TOUCH");
    }
}

} // namespace slots_kelvo
