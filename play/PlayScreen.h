#pragma once

namespace slots_kelvo {

struct ShellScreens;

// Fills in the play scene the machine loading switches to at 100 %, and
// how a dialog leaves it.
void installPlayScreen(ShellScreens& screens);

} // namespace slots_kelvo
