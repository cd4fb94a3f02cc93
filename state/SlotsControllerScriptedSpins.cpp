/*
 * Makes the scripted spins fit the machine just loaded. Scripted strips that do not fit are
 * dropped together with their stops; otherwise each stop is folded into the length of the strips
 * it will index. It relies on reelStripIndex being current when there are no scripted strips.
 */
#include "state/SlotsController.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "state/MachineConfig.h"

namespace slots_kelvo {

namespace {

const char* const kLogTag = "SlotsController";

// Five reels of one non-zero length, every name a symbol of the machine.
bool stripsFitMachine(const std::vector<std::vector<std::string>>& strips, const engine::Dictionary* symbols) {
    // The size is tested first, so strips[0] is read only when it exists.
    if (strips.size() != static_cast<size_t>(kReelCount) || strips[0].empty() || !symbols) {
        return false;
    }
    for (const std::vector<std::string>& strip : strips) {
        if (strip.size() != strips[0].size()) {
            return false;
        }
        for (const std::string& name : strip) {
            if (!symbols->objectForKey(name)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void SlotsController::checkScriptedSpins() {
    size_t length = 0;
    if (!scriptedStrips.empty()) {
        if (!stripsFitMachine(scriptedStrips, symbols)) {
            engine::log(kLogTag, "scripted strips are not five equal reels of this machine's symbols: dropped");
            scriptedStrips.clear();
            // The stops were meant for the dropped strips, so they go too.
            scriptedStops.clear();
            return;
        }
        length = scriptedStrips[0].size();
    } else if (reelStripIndex >= 0 && static_cast<size_t>(reelStripIndex) < reelStripSets.size() &&
               !reelStripSets[static_cast<size_t>(reelStripIndex)].empty()) {
        length = reelStripSets[static_cast<size_t>(reelStripIndex)][0].size();
    }
    if (length == 0) {
        scriptedStops.clear();
        return;
    }
    const long long modulus = static_cast<long long>(length);
    for (std::vector<int>& row : scriptedStops) {
        for (int& stop : row) {
            // The second modulo handles negative stops: on a strip of 30, -1 becomes 29 and 32
            // becomes 2. The modulus is signed because an unsigned one would turn -1 into a huge
            // number first.
            stop = static_cast<int>((stop % modulus + modulus) % modulus);
        }
    }
}

} // namespace slots_kelvo
