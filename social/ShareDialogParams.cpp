/*
 * Creates share parameters around an empty map, ready for the setters.
 */
#include "social/ShareDialogParams.h"

namespace vorn {
namespace facebook {

ShareDialogParams* ShareDialogParams::create() {
    return wrap<ShareDialogParams>(engine::Value(engine::ValueMap()));
}

} // namespace facebook
} // namespace vorn
