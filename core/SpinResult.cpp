/*
 * Gives back the one reference held per scored line, emptying the list against double release.
 */
#include "core/SpinResult.h"

#include "core/ScoredLine.h"

namespace slots_kelvo {

SpinResult::~SpinResult() {
    clearScoredLines();
}

void SpinResult::clearScoredLines() {
    for (ScoredLine* line : scoredLines) {
        line->release();
    }
    scoredLines.clear();
}

} // namespace slots_kelvo
