#pragma once

#include "social/DialogPlatform.h"
#include "social/android/PendingCallbacks.h"

#include "engine/base/Value.h"

#include <jni.h>

#include <cstdint>
#include <string>

namespace vorn {
namespace facebook {
class OpenGraphActionShareDialogParams;
class ShareDialogParams;
} // namespace facebook

namespace jni {

// The native share dialogs through the Java class "com/vorn/facebook/Dialog";
// a callback waits under a request code until nativeCompleteDialog brings it
// back. The Open Graph parameters come with their "action" already as JSON
// text (Dialog::present does that). Engine thread only.
class DialogAndroid {
public:
    using Callback = facebook::DialogPlatform::Callback;

    DialogAndroid() = delete;

    // Whether the Java side can show a share dialog now; the parameters are
    // not read.
    static bool canPresent(facebook::ShareDialogParams* params);
    static bool canPresent(facebook::OpenGraphActionShareDialogParams* params);
    static void present(facebook::ShareDialogParams* params, const Callback& callback);
    static void present(facebook::OpenGraphActionShareDialogParams* params, const Callback& callback);

    // The Java side's completion: the waiting callback, if any, gets a graph
    // object of "didCancel", "completionGesture" and "postId", and the error,
    // once.
    static void onDialogComplete(int64_t requestCode, bool didCancel, const std::string& completionGesture,
                                 const std::string& postId, int error);

private:
    static bool canPresentWith(jmethodID method);
    static void presentWith(jmethodID method, const engine::ValueMap& params, const Callback& callback);
    // The dialog of `code` ends, on a later frame, as not shown.
    static void endUnshown(int32_t code);

    static PendingCallbacks<Callback> _callbacks;
};

} // namespace jni
} // namespace vorn
