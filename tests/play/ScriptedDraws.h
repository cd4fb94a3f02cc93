#pragma once

#include "state/SlotsController.h"

#include <string>
#include <vector>

// What the window shows in one scripted draw: each reel's three rows, top down.
using Window = std::vector<std::vector<std::string>>;

// Scripts the controller's next draws: each draw's window on strips of its
// own, stopped on its middle row.
inline void scriptDraws(slots_kelvo::SlotsController& controller, const std::vector<Window>& draws) {
    std::vector<std::vector<std::string>> strips(5);
    std::vector<std::vector<int>> stops;
    for (size_t draw = 0; draw < draws.size(); ++draw) {
        for (size_t reel = 0; reel < 5; ++reel) {
            const std::vector<std::string>& rows = draws[draw][reel];
            strips[reel].insert(strips[reel].end(), rows.begin(), rows.end());
        }
        const int middle = static_cast<int>(draw * 3 + 1);
        stops.push_back({middle, middle, middle, middle, middle});
    }
    controller.scriptedStrips = strips;
    controller.scriptedStops = stops;
    controller.spinCount = 0;
    controller.checkScriptedSpins();
}
