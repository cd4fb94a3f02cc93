/*
 * Connects the library's platform hooks to their Android classes. Sessions, requests and web
 * dialogs get factories that make one bridge object for each instance, while share dialogs get
 * plain functions that forward to DialogAndroid's static methods. Objects constructed before this
 * runs do not gain an Android implementation.
 */
#include "social/android/AndroidPlatform.h"

#include "social/Dialog.h"
#include "social/Request.h"
#include "social/Session.h"
#include "social/WebDialog.h"
#include "social/android/DialogAndroid.h"
#include "social/android/RequestAndroid.h"
#include "social/android/SessionAndroid.h"
#include "social/android/WebDialogAndroid.h"

#include <memory>

namespace vorn {
namespace jni {

void installAndroidPlatform() {
    facebook::Session::setPlatform(
        {&SessionAndroid::start, [] { return std::unique_ptr<facebook::SessionImpl>(new SessionAndroid()); }});
    facebook::Request::setPlatform([] { return std::unique_ptr<facebook::RequestImpl>(new RequestAndroid()); });
    facebook::WebDialog::setPlatform(
        [] { return std::unique_ptr<facebook::WebDialogImpl>(new WebDialogAndroid()); });
    facebook::DialogPlatform dialogs;
    // The cast only picks the overload, since a bare nullptr would fit both; canPresent does not
    // read the pointer.
    dialogs.canPresentShareDialog = [] { return DialogAndroid::canPresent(static_cast<facebook::ShareDialogParams*>(nullptr)); };
    dialogs.presentShareDialog = [](facebook::ShareDialogParams* params, const DialogAndroid::Callback& callback) {
        DialogAndroid::present(params, callback);
    };
    dialogs.presentShareActionDialog = [](facebook::OpenGraphActionShareDialogParams* params,
                                          const DialogAndroid::Callback& callback) {
        DialogAndroid::present(params, callback);
    };
    facebook::Dialog::setPlatform(std::move(dialogs));
}

} // namespace jni
} // namespace vorn
