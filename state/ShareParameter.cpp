/*
 * Creates share records that the autorelease pool releases unless they are retained.
 */
#include "state/ShareParameter.h"

namespace slots_kelvo {

ShareParameter* ShareParameter::create() {
    auto* parameter = new ShareParameter();
    parameter->autorelease();
    return parameter;
}

} // namespace slots_kelvo
