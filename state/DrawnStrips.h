#pragma once

#include "state/NumberedReels.h"

#include <string>
#include <vector>

namespace slots_kelvo {

// The strips in use as a draw reads them: a strip set by its numbers, so
// that drawing never writes a reshuffled set's names back, or named strips
// (the scripted ones, or none).
struct DrawnStrips {
    const NumberedReels* numbered = nullptr;
    const std::vector<std::vector<std::string>>* named = nullptr;

    size_t reelCount() const { return numbered ? numbered->reels.size() : named->size(); }

    // The length of reel `reel`; 0 past the last reel.
    int length(size_t reel) const {
        if (reel >= reelCount()) {
            return 0;
        }
        return static_cast<int>(numbered ? numbered->reels[reel].size() : (*named)[reel].size());
    }

    // The three names reel `reel` shows at `stop` (three empty names past
    // the last reel), written into `cells`.
    void showWindow(size_t reel, int stop, std::vector<std::string>& cells) const;
};

} // namespace slots_kelvo
