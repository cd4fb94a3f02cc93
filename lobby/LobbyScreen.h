#pragma once

namespace slots_kelvo {

struct ShellScreens;

// Fills in the lobby scene the loading screen switches to.
void installLobbyScreen(ShellScreens& screens);

} // namespace slots_kelvo
