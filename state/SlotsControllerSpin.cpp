/*
 * Turns a spin request into a scored SpinResult. spin reshuffles the strip set in use and draws a
 * stop per reel, while spinCol redraws one reel of an earlier result; both hand the stops to
 * caclSpinResult. There preCaclSpinResult builds the window and applies the wild features, "vegas"
 * redraws the reels that checkWildInLine marks, and scoring comes last, with a second pass if
 * wildInLine expanded a reel. spinCount selects the scripted row and times the wild magic, so it
 * advances only once the result is complete.
 */
#include "state/SlotsController.h"

#include "core/SpinResult.h"
#include "core/Symbol.h"
#include "state/ConfigurationFaults.h"
#include "state/ReelDraw.h"
#include "state/WildFeatures.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

using Reels = std::vector<std::vector<std::string>>;

const std::string kScatter = "Scatter";
const std::string kExp = "Exp";

// The empty strip is static so that the returned reference stays valid for a reel the set lacks.
const std::vector<std::string>& stripOf(const Reels& reels, size_t reel) {
    static const std::vector<std::string> noStrip;
    return reel < reels.size() ? reels[reel] : noStrip;
}

// spinCount picks the row: with 3 scripted rows, counts 0 to 2 are scripted and 3 onward is
// random.
bool scriptedDraw(const SlotsController& controller) {
    return controller.spinCount >= 0 && static_cast<size_t>(controller.spinCount) < controller.scriptedStops.size();
}

// The next stop of `reel`: a random value is always drawn; while scripted
// stops apply, the row's stop replaces it (taken modulo the reel's length,
// and the random one stands in for a stop the row lacks).
int nextStop(const SlotsController& controller, const DrawnStrips& strips, size_t reel) {
    const int length = strips.length(reel);
    const int drawn = drawBelow(length);
    if (!scriptedDraw(controller)) {
        return drawn;
    }
    const std::vector<int>& row = controller.scriptedStops[static_cast<size_t>(controller.spinCount)];
    // With a length of 10 and the row {4, 12}, reel 0 stops at 4, reel 1 at 2, and reel 2 takes
    // the random stop.
    return reel < row.size() ? wrapStop(row[reel], length) : drawn;
}

// When the "vegas" redraws do not clear a reel, it takes its first clear
// stop, or keeps its stop when it has none.
void settleVegasReels(SlotsController& controller, const std::vector<int>& marked, std::vector<int>& stops) {
    const Reels& reels = controller.getReelStrip();
    for (int reel : marked) {
        const int stop = firstStopWithoutWildWithScatterOrBonus(stripOf(reels, static_cast<size_t>(reel)));
        if (stop >= 0) {
            stops[static_cast<size_t>(reel)] = stop;
        } else {
            reportConfigurationFault("strip set " + std::to_string(controller.reelStripIndex) + " reel " +
                                     std::to_string(reel) + ": every stop shows a Wild with a Scatter or Bonus");
        }
    }
}

// Drops the first scoring's wins so that the expanded window is scored from zero. The scatter
// count and free spins stay, as they were taken before the expansion.
void clearWins(SpinResult* result) {
    result->totalWin = 0;
    result->reverseWin = 0;
    result->bonusCount = 0;
    result->bonusLineCount = 0;
    result->bonusWin = 0;
    result->fiveOfAKind = false;
    result->clearScoredLines();
}

} // namespace

SpinResult* SlotsController::spin(bool useWildSpell, bool useWild3) {
    usingScriptedStops = scriptedDraw(*this);
    // Only the set in use is read before the next reshuffle, so only it is
    // reshuffled: a set coming into use is reshuffled at its first draw, and
    // every draw sees the same random order as with all sets reshuffled.
    if (!usingScriptedStops && reelStripIndex >= 0 && static_cast<size_t>(reelStripIndex) < reelStripSets.size()) {
        shuffleSet(static_cast<size_t>(reelStripIndex));
    }
    const DrawnStrips strips = drawnStrips();
    std::vector<int> stops;
    stops.reserve(strips.reelCount());
    for (size_t reel = 0; reel < strips.reelCount(); ++reel) {
        stops.push_back(nextStop(*this, strips, reel));
    }
    SpinResult* result = caclSpinResult(std::move(stops), useWildSpell, useWild3);
    ++spinCount;
    return result;
}

// Recomputes the whole window with one reel redrawn, without a reshuffle here, so the other reels'
// stops keep their meaning. The new stop is also written into the result passed in: {4, 7, 2} with
// reel 1 drawing 9 becomes {4, 9, 2} there. A reel out of range changes no stop, yet still yields
// a new result and uses up a spin.
SpinResult* SlotsController::spinCol(SpinResult* result, int reel) {
    if (!result) {
        return nullptr;
    }
    usingScriptedStops = scriptedDraw(*this);
    const bool inResult = reel >= 0 && static_cast<size_t>(reel) < result->requestedStops.size();
    if (inResult) {
        result->requestedStops[static_cast<size_t>(reel)] = nextStop(*this, drawnStrips(), static_cast<size_t>(reel));
    }
    SpinResult* next = caclSpinResult(result->requestedStops, false, false);
    // Replaces the count of reels showing "Exp" by the number of "Exp" cells in the redrawn reel
    // alone: two of them in that reel give 2, where preCaclSpinResult adds 1.
    next->expCount = 0;
    if (inResult && static_cast<size_t>(reel) < next->matrix.size()) {
        const std::vector<std::string>& cells = next->matrix[static_cast<size_t>(reel)];
        next->expCount = static_cast<int>(std::count(cells.begin(), cells.end(), kExp));
    }
    ++spinCount;
    return next;
}

SpinResult* SlotsController::caclSpinResult(std::vector<int> stops, bool useWildSpell, bool useWild3) {
    auto* result = new SpinResult();
    if (!isCurrentTheme("vegas")) {
        preCaclSpinResult(result, std::move(stops), useWildSpell, useWild3);
    } else {
        preCaclSpinResult(result, stops, useWildSpell, useWild3);
        std::vector<int> marked;
        for (int round = 0;; ++round) {
            marked.clear();
            checkWildInLine(result->matrix, marked);
            if (marked.empty()) {
                break;
            }
            // Reached after kMaxDrawTries redraws that still left a marked reel. Settling ends the
            // loop without another check, because a reel with no clear stop would stay marked
            // forever.
            if (round == kMaxDrawTries) {
                settleVegasReels(*this, marked, stops);
                preCaclSpinResult(result, stops, useWildSpell, useWild3);
                break;
            }
            const DrawnStrips strips = drawnStrips();
            for (int reel : marked) {
                stops[static_cast<size_t>(reel)] = drawBelow(strips.length(static_cast<size_t>(reel)));
            }
            preCaclSpinResult(result, stops, useWildSpell, useWild3);
        }
    }
    getScoredLines(result);
    // The expansion needs the lines of the first scoring to know which reels to fill, and the
    // filled reels can then change those lines.
    if (wildInLine(result)) {
        clearWins(result);
        getScoredLines(result);
    }
    return result;
}

void SlotsController::preCaclSpinResult(SpinResult* result, std::vector<int> stops, bool useWildSpell,
                                        bool useWild3) {
    if (!result) {
        return;
    }
    const DrawnStrips strips = drawnStrips();
    // Without a "Wild" symbol the spell fills nothing, so reel 0 must then be counted like the
    // others.
    useWildSpell = useWildSpell && canUseWildSpell();
    // The result's own storage is filled again, so a redraw allocates nothing.
    Window& window = result->matrix;
    window.resize(stops.size());
    std::vector<int>& shown = result->stops;
    shown.resize(stops.size());
    int scatterCount = 0;
    int expCount = 0;
    for (size_t reel = 0; reel < stops.size(); ++reel) {
        shown[reel] = wrapStop(stops[reel], strips.length(reel));
        strips.showWindow(reel, shown[reel], window[reel]);
        // Reel 0 is all "Wild" under the spell, so it counts for nothing.
        if (reel == 0 && useWildSpell) {
            continue;
        }
        // Adds at most 1 per reel, however many cells match: Scatters on reels 0 and 2 and two on
        // reel 3 count as 3. Counting before the wild features keeps an "Exp" they overwrite in
        // the count.
        scatterCount += hasSymbol(window[reel], kScatter);
        expCount += hasSymbol(window[reel], kExp);
    }
    // Runs before the wild magic, so a wild that the magic adds to reel 2 stays a plain "Wild".
    if (useWild3) {
        result->wild3Changed = wild3Change(window, 2);
        result->wild3Reel = 2;
    }
    wildMagic(result, window);
    if (useWildSpell) {
        wildSpell(result, window);
    }
    const Symbol* scatter = getSymbolForKey(kScatter);
    result->scatterCount = scatterCount;
    result->expCount = expCount;
    result->freeSpins = scatter ? scatter->getScore(scatterCount) : 0;
    // Keeps the stops as asked for, before wrapping, since spinCol builds its next window from
    // them.
    result->requestedStops = std::move(stops);
}

void SlotsController::shuffleReelStrip() {
    for (size_t set = 0; set < reelStripSets.size(); ++set) {
        shuffleSet(set);
    }
}

void SlotsController::shuffleSet(size_t set) {
    NumberedReels& numbered = reelStripSets.reorder(set);
    const int scatter = numbered.numberOf(kScatter);
    for (size_t reel = 0; reel < numbered.reels.size(); ++reel) {
        std::vector<int>& numbers = numbered.reels[reel];
        if (!shuffleReel(numbers, scatter, shuffleBuffers)) {
            const auto scatters = std::count(numbers.begin(), numbers.end(), scatter);
            reportConfigurationFault("strip set " + std::to_string(set) + " reel " + std::to_string(reel) + ": " +
                                     std::to_string(scatters) + " Scatter entries in " +
                                     std::to_string(numbers.size()) +
                                     " positions cannot all stand 3 apart; some stand closer");
        }
    }
}

bool SlotsController::generateScatterPosition(std::vector<int>& positions, int size) {
    return drawScatterPosition(positions, size);
}

bool SlotsController::hasSymbol(const std::vector<std::string>& reelWindow, const std::string& name) {
    return reelShows(reelWindow, name);
}

// The returned reference is the caller's own buffer, overwritten on each call; "Wild" gives
// "s_Wild.png".
std::string& SlotsController::getSymbolImageResourceName(std::string& buffer, const std::string& name) {
    buffer = "s_" + name + ".png";
    return buffer;
}

} // namespace slots_kelvo
