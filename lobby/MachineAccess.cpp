#include "lobby/MachineAccess.h"

#include "state/CommonConfig.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <cstdint>

namespace slots_kelvo {

namespace {

constexpr const char* kComingSoonTag = "cs";

} // namespace

bool isComingSoon(const SlotTheme& theme) {
    return theme.tag == kComingSoonTag;
}

bool canOpenMachine(const SlotTheme& theme) {
    if (isComingSoon(theme)) {
        return false;
    }
    SlotsController* controller = SlotsController::getInstance();
    const CommonConfig* config = controller->getConfig();
    const Me* me = controller->getMe();
    const bool openNow = theme.openToAll && theme.openToAllLeftTime > 0;
    // Both compared as unsigned 32-bit numbers.
    const bool levelReached =
        me && static_cast<uint32_t>(me->xpLevel) >= static_cast<uint32_t>(theme.unlockLevel);
    return openNow || levelReached || (config && config->allThemeUnlocked);
}

SlotTheme* firstOpenMachine() {
    for (SlotTheme* theme : SlotsController::getInstance()->getThemes()) {
        if (canOpenMachine(*theme)) {
            return theme;
        }
    }
    return nullptr;
}

} // namespace slots_kelvo
