#pragma once

#include "social/GraphObject.h"
#include "social/OpenGraphAction.h"

#include <string>

namespace vorn {
namespace facebook {

// What the native Open Graph share dialog shares: an action of a type, and
// the property of the action that the preview shows.
class OpenGraphActionShareDialogParams : public GraphObject {
public:
    // Autoreleased, empty.
    static OpenGraphActionShareDialogParams* create();

    void setActionType(const std::string& actionType) { set("actionType", actionType); }
    void setPreviewPropertyName(const std::string& name) { set("previewPropertyName", name); }
    // Keeps a copy of the action's map; nullptr removes the action.
    void setAction(OpenGraphAction* action);
    // Autoreleased copy; nullptr when none is set.
    OpenGraphAction* getAction() const { return getProperty<OpenGraphAction>("action"); }
};

} // namespace facebook
} // namespace vorn
