/*
 * Creates zeroed level rows, giving null instead of throwing when memory runs out.
 */
#include "state/LevelInfo.h"

#include <new>

namespace slots_kelvo {

LevelInfo* LevelInfo::create() {
    auto* row = new (std::nothrow) LevelInfo();
    if (row) {
        row->autorelease();
    }
    return row;
}

} // namespace slots_kelvo
