#pragma once

namespace slots_kelvo {

struct ShellScreens;

// Fills the dialog factories of the shell's screens (app/ShellScreens.h)
// with this folder's dialogs: connection lost, kicked, social reconnect,
// upgrade, maintenance, download failed, the refused free-spin gift and
// the refused tournament room. Called once at start-up, before
// the first scene runs; the lobby's field is left as it is.
void installShellDialogs(ShellScreens& screens);

} // namespace slots_kelvo
