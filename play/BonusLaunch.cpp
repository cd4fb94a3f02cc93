#include "play/BonusLaunch.h"

namespace slots_kelvo {

BonusLauncher& bonusLauncher() {
    static BonusLauncher launcher;
    return launcher;
}

DoubleWinGame& doubleWinGame() {
    static DoubleWinGame game;
    return game;
}

} // namespace slots_kelvo
