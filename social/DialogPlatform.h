#pragma once

#include <functional>

namespace vorn {
namespace facebook {

class GraphObject;
class OpenGraphActionShareDialogParams;
class ShareDialogParams;

// What a platform layer plugs into the native share dialogs
// (Dialog::setPlatform). Missing parts make the dialogs unavailable.
struct DialogPlatform {
    // The result holds "didCancel", "completionGesture" and "postId"; it is
    // delivered once, on the engine thread.
    using Callback = std::function<void(GraphObject* result, int error)>;

    // Whether the platform's native share dialog can be shown now.
    std::function<bool()> canPresentShareDialog;
    // Show the dialog with the parameters' map; the Open Graph action comes
    // with its "action" already JSON text.
    std::function<void(ShareDialogParams* params, const Callback& callback)> presentShareDialog;
    std::function<void(OpenGraphActionShareDialogParams* params, const Callback& callback)> presentShareActionDialog;
};

} // namespace facebook
} // namespace vorn
