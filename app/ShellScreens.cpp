#include "app/ShellScreens.h"

namespace slots_kelvo {

ShellScreens& shellScreens() {
    static ShellScreens screens;
    return screens;
}

} // namespace slots_kelvo
