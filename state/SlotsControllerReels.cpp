/*
 * Answers what the reels show and which strip set is in play. updateReelStripIndex turns the
 * player's level and the line count into an index, and getReelStrip uses it unless scripted strips
 * are in force, so the index must be refreshed whenever either input or the machine changes. The
 * position and length lookups go through getReelStrip and therefore follow the scripted strips
 * too.
 */
#include "state/SlotsController.h"

#include "core/Symbol.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Random.h"
#include "state/CommonConfig.h"
#include "state/Me.h"
#include "state/SlotTheme.h"

#include <cstddef>

namespace slots_kelvo {

namespace {

// Leading entries of `bounds` below `value`; the walk stops at the first one that is not.
template <class Number>
int countLeadingBelow(const std::vector<int>& bounds, Number value) {
    // A value equal to a bound is not above it: with bounds 5 and 10, the value 5 gives 0, 7 gives
    // 1 and 11 gives 2. The bounds have to ascend.
    int count = 0;
    for (int bound : bounds) {
        if (!(static_cast<Number>(bound) < value)) {
            break;
        }
        ++count;
    }
    return count;
}

} // namespace

Symbol* SlotsController::getSymbolForKey(const std::string& name) {
    if (!symbols) {
        return nullptr;
    }
    return static_cast<Symbol*>(symbols->objectForKey(name));
}

bool SlotsController::scriptedStripsInUse() const {
    return usingScriptedStops && !scriptedStrips.empty();
}

const std::vector<std::vector<std::string>>& SlotsController::getReelStrip() {
    if (scriptedStripsInUse()) {
        return scriptedStrips;
    }
    if (reelStripIndex >= 0 && static_cast<size_t>(reelStripIndex) < reelStripSets.size()) {
        return reelStripSets[static_cast<size_t>(reelStripIndex)];
    }
    // No machine loaded, or too few sets: no reels, emptied again on every such call.
    static std::vector<std::vector<std::string>> noReels;
    noReels.clear();
    return noReels;
}

DrawnStrips SlotsController::drawnStrips() {
    if (!scriptedStripsInUse() && reelStripIndex >= 0 && static_cast<size_t>(reelStripIndex) < reelStripSets.size()) {
        // Just one of the two pointers is set: numbered strips for a machine's own set, named
        // strips otherwise. Both point into storage kept elsewhere, so the result must not outlive
        // a change of machine.
        return {&reelStripSets.numbered(static_cast<size_t>(reelStripIndex)), nullptr};
    }
    return {nullptr, &getReelStrip()};
}

int SlotsController::getReelStripsLength() {
    const std::vector<std::vector<std::string>>& reels = getReelStrip();
    // The first reel speaks for all, which holds only while the reels are equally long.
    return reels.empty() ? 0 : static_cast<int>(reels[0].size());
}

std::string SlotsController::getSymbolStrByPos(int reel, int position) {
    const std::vector<std::vector<std::string>>& reels = getReelStrip();
    if (reel < 0 || static_cast<size_t>(reel) >= reels.size()) {
        return std::string();
    }
    const std::vector<std::string>& strip = reels[static_cast<size_t>(reel)];
    size_t index = static_cast<unsigned int>(position);
    if (index >= strip.size()) {
        // One turn past the end is allowed: on a strip of 30, position 32 reads entry 2, but 60
        // gives an empty name. A negative position becomes a huge unsigned one and also gives an
        // empty name.
        index -= strip.size();
    }
    return index < strip.size() ? strip[index] : std::string();
}

std::vector<int> SlotsController::getLineByIndex(int index) {
    if (index < 0 || static_cast<size_t>(index) >= paylines.size()) {
        return {};
    }
    return paylines[static_cast<size_t>(index)];
}

int SlotsController::updateReelStripIndex() {
    unsigned int level = playerRecord ? static_cast<unsigned int>(playerRecord->xpLevel) : 0;
    int levelBracket = countLeadingBelow(reelStripLevels, level);
    int lineBracket = countLeadingBelow(reelStripLines, getCurrentLineCount());
    // Sets are ordered by level within each line bracket. With level bounds 10 and 20 and one line
    // bound 15, level 12 on 20 lines gives 1 + 1 * 3 = 4.
    reelStripIndex = levelBracket + lineBracket * (static_cast<int>(reelStripLevels.size()) + 1);
    return reelStripIndex;
}

bool SlotsController::isBigWin(int win) {
    // The long long factor keeps a large bet from overflowing int.
    return win >= 5LL * getTotalBet();
}

bool SlotsController::isMegaWin(int win) {
    return win >= 10LL * getTotalBet();
}

bool SlotsController::isCurrentTheme(const char* tag) {
    return commonConfig && commonConfig->currentTheme && commonConfig->currentTheme->tag == tag;
}

int SlotsController::generateRandom() {
    return static_cast<int>(engine::nextRandom());
}

} // namespace slots_kelvo
