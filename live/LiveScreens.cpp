/*
 * Plugs the tournament scene's factory into the shell's table.
 */
#include "live/LiveScreens.h"

#include "app/ShellScreens.h"
#include "live/LiveLayer.h"

namespace slots_kelvo {

void installLiveScreens(ShellScreens& screens) {
    screens.tournamentScene = [](bool pushed, int page) -> engine::Scene* {
        // Numbers outside the range from rooms to info open the rooms page.
        const bool known = page >= LIVE_PAGE_ROOMS && page <= LIVE_PAGE_INFO;
        return LiveLayer::createScene(pushed, known ? static_cast<LivePageIndex>(page) : LIVE_PAGE_ROOMS);
    };
}

} // namespace slots_kelvo
