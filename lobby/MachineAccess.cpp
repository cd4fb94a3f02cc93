/*
 * Answers whether the player may open a machine, from the level, the catalogue and the
 * configuration. Nothing is cached, so an answer can change between two calls.
 */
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

bool isLockedByLevel(const SlotTheme& theme) {
    const Me* me = SlotsController::getInstance()->getMe();
    const auto level = static_cast<uint32_t>(me ? me->xpLevel : 0);
    // As an unsigned number a negative unlock level is huge, so -1 locks the machine for any
    // ordinary level.
    return level < static_cast<uint32_t>(theme.unlockLevel);
}

bool isOpenToAllNow(const SlotTheme& theme) {
    return theme.openToAll && theme.openToAllLeftTime > 0;
}

bool canOpenMachine(const SlotTheme& theme) {
    if (isComingSoon(theme)) {
        return false;
    }
    const CommonConfig* config = SlotsController::getInstance()->getConfig();
    // One reason is enough; a missing configuration counts as a switch that is off.
    return isOpenToAllNow(theme) || !isLockedByLevel(theme) || (config && config->allThemeUnlocked);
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
