/*
 * Keeps the launcher in a function-local static, constructed on first use.
 */
#include "play/BonusLaunch.h"

namespace slots_kelvo {

BonusLauncher& bonusLauncher() {
    static BonusLauncher launcher;
    return launcher;
}

} // namespace slots_kelvo
