#pragma once

namespace slots_kelvo {

// The picture the free-coin result dialog shows for a rewarded video that
// paid nothing: the reward refused (4), no video available (3), or any other
// outcome, which failed to load.
const char* freeCoinResultPicture(int outcome);

} // namespace slots_kelvo
