#pragma once

namespace slots_kelvo {

// Points the lobby's collect button, at the wheel's count, to the collect
// wheel pushed over the lobby.
void installCollectWheel();

} // namespace slots_kelvo
