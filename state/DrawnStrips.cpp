/*
 * Picks the source of a reel's visible names, numbered strips before named ones; the bounds test
 * comes first because `(*named)[reel]` is unchecked.
 */
#include "state/DrawnStrips.h"

#include "state/ReelDraw.h"

namespace slots_kelvo {

void DrawnStrips::showWindow(size_t reel, int stop, std::vector<std::string>& cells) const {
    if (reel >= reelCount()) {
        showReelWindow({}, stop, cells);
    } else if (numbered) {
        numbered->showWindow(reel, stop, cells);
    } else {
        showReelWindow((*named)[reel], stop, cells);
    }
}

} // namespace slots_kelvo
