#include "state/SlotsController.h"

#include "state/ConfigurationFaults.h"
#include "state/ReelDraw.h"

#include <algorithm>

namespace slots_kelvo {

void SlotsController::shuffleReelStrip() {
    for (size_t set = 0; set < reelStripSets.size(); ++set) {
        for (size_t reel = 0; reel < reelStripSets[set].size(); ++reel) {
            std::vector<std::string>& strip = reelStripSets[set][reel];
            if (!shuffleReel(strip)) {
                const auto scatters = std::count(strip.begin(), strip.end(), "Scatter");
                reportConfigurationFault("strip set " + std::to_string(set) + " reel " + std::to_string(reel) + ": " +
                           std::to_string(scatters) + " Scatter entries in " + std::to_string(strip.size()) +
                           " positions cannot all stand 3 apart; some stand closer");
            }
        }
    }
}

bool SlotsController::generateScatterPosition(std::vector<int>& positions, int size) {
    return drawScatterPosition(positions, size);
}

} // namespace slots_kelvo
