// The machine mode of the loading screen.
#include "app/Loading.h"
#include "engine/base/Log.h"
#include "state/SlotTheme.h"

namespace slots_kelvo {

void Loading::loadTheme(SlotTheme* machine, int entryLobbyValue) {
    lobbyValue = entryLobbyValue;
    theme = machine;
    // The configuration, package and resource steps of a machine come with the play screen.
    engine::log("Loading", "machine loading of \"%s\" is not available in this build", machine ? machine->tag.c_str() : "");
}

} // namespace slots_kelvo
