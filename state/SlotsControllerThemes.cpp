/*
 * Finds a theme by scanning the list for its exact tag; tags that isPlainMachineTag rejects give
 * null without a scan.
 */
#include "state/MachineTag.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

SlotTheme* SlotsController::getThemeByTag(const std::string& tag) {
    if (!isPlainMachineTag(tag)) {
        return nullptr;
    }
    for (SlotTheme* theme : themes) {
        if (theme->tag == tag) {
            return theme;
        }
    }
    return nullptr;
}

} // namespace slots_kelvo
