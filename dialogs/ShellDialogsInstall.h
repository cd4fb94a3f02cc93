#pragma once

namespace slots_kelvo {

// Installs this folder's dialogs as the ones the shell's screens open
// (ShellDialogs): the connection-lost, kicked and loading-screen dialogs.
// Called once at start-up, before the first scene runs.
void installShellDialogs();

} // namespace slots_kelvo
