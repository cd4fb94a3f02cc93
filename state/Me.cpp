/*
 * Creates the player record and leaves its release to the autorelease pool.
 */
#include "state/Me.h"

#include <new>

namespace slots_kelvo {

Me* Me::create() {
    auto* me = new (std::nothrow) Me();
    if (me) {
        me->autorelease();
    }
    return me;
}

} // namespace slots_kelvo
