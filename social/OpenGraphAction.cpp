/*
 * Makes an action that starts as an empty map for setTags.
 */
#include "social/OpenGraphAction.h"

namespace vorn {
namespace facebook {

OpenGraphAction* OpenGraphAction::create() {
    return wrap<OpenGraphAction>(engine::Value(engine::ValueMap()));
}

} // namespace facebook
} // namespace vorn
