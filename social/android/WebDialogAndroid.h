#pragma once

#include "social/WebDialog.h"
#include "social/WebDialogImpl.h"
#include "social/android/PendingCallbacks.h"

#include <cstdint>
#include <string>

namespace vorn {
namespace jni {

// Web dialogs (request, feed) through the Java class
// "com/vorn/facebook/WebDialog": the dialog's callback waits under a request
// code until nativeCompleteAppRequest brings it back. Engine thread only.
class WebDialogAndroid : public facebook::WebDialogImpl {
public:
    void show(facebook::WebDialog* dialog) override;

    // The Java side's completion: the waiting callback, if any, gets the
    // error and the result's map (an empty map when the text is not a JSON
    // object), once.
    static void onDialogComplete(int64_t requestCode, int error, const std::string& unused,
                                 const std::string& result);

private:
    static PendingCallbacks<facebook::WebDialog::Callback> _callbacks;
};

} // namespace jni
} // namespace vorn
