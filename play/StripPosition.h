#pragma once

namespace slots_kelvo {

// `position` brought into 0 .. length - 1 of a strip of `length` positions,
// however far outside it lies; 0 for a strip without positions.
inline int wrapStripPosition(int position, int length) {
    if (length <= 0) {
        return 0;
    }
    const int wrapped = position % length;
    return wrapped < 0 ? wrapped + length : wrapped;
}

} // namespace slots_kelvo
