#pragma once

namespace desktop {

// Tells the Java side's view that its drawing surface of `width` x `height`
// pixels exists, as a phone's does: through the JVM, the engine's native
// makes the drawing view, the game's app-init hook makes the application,
// and the application launches. Needs startJava first; engine thread only.
// False, with a log line, when the game did not launch.
bool launchGame(int width, int height);

} // namespace desktop
