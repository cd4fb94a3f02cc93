/*
 * Holds the share dialog's parameters in one map, nesting a copy of the action's value under
 * "action", where getAction looks it up.
 */
#include "social/OpenGraphActionShareDialogParams.h"

namespace vorn {
namespace facebook {

OpenGraphActionShareDialogParams* OpenGraphActionShareDialogParams::create() {
    return wrap<OpenGraphActionShareDialogParams>(engine::Value(engine::ValueMap()));
}

void OpenGraphActionShareDialogParams::setAction(OpenGraphAction* action) {
    if (action) {
        set("action", action->getValue());
    } else {
        clear("action");
    }
}

} // namespace facebook
} // namespace vorn
