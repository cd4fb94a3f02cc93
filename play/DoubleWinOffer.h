#pragma once

namespace slots_kelvo {

class SpinResult;

// Whether the control bar offers to gamble the session's win in the
// double-win game: only for a paid session won on the reels (no free spin,
// no bonus prize) while auto-spin is off, and never for a win of 0.
bool doubleWinOffered(bool autoSpin, const SpinResult* last, long long sessionWin);

} // namespace slots_kelvo
