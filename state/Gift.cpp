/*
 * Makes gifts that the autorelease pool frees unless someone retains them.
 */
#include "state/Gift.h"

namespace slots_kelvo {

Gift* Gift::create() {
    Gift* gift = new Gift();
    gift->autorelease();
    return gift;
}

} // namespace slots_kelvo
