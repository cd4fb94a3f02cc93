#pragma once

namespace desktop {

// Plays the game's sounds on the machine's sound device. Without one, the
// audio engine keeps its silent headless backend, with a log line.
void useSoundDevice();

} // namespace desktop
