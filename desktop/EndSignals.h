#pragma once

namespace desktop {

// SIGTERM and SIGINT ask the game to end as closing its window does, as a
// phone's system ends an app it sends away: the frame loop ends the
// director after the frame running, and the program shuts down as at any
// other end. Installed once, before the frame loop.
void catchEndSignals();

// One of those signals has arrived.
bool endSignalled();

} // namespace desktop
