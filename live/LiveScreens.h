#pragma once

namespace slots_kelvo {

struct ShellScreens;

// Fills in the tournament scene that the lobby, the play screen and the
// tournament dialogs open.
void installLiveScreens(ShellScreens& screens);

} // namespace slots_kelvo
