/*
 * Shows share dialogs through static Java methods and brings their results back to C++ callbacks.
 * presentWith stores the callback under a request code and passes the code to Java, which returns
 * it through nativeCompleteDialog to onDialogComplete. If the dialog cannot be shown, endUnshown
 * completes the same code on a later frame. Both endings take the callback out of _callbacks, so
 * whichever comes first wins and the other finds nothing.
 */
#include "social/android/DialogAndroid.h"

#include "social/Dialog.h"
#include "social/GraphObject.h"
#include "social/OpenGraphActionShareDialogParams.h"
#include "social/ShareDialogParams.h"
#include "social/android/Helper.h"
#include "social/utils/LaterFrame.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

#include <jni.h>

namespace vorn {
namespace jni {

PendingCallbacks<DialogAndroid::Callback> DialogAndroid::_callbacks;

bool DialogAndroid::canPresent(facebook::ShareDialogParams*) {
    return canPresentWith(Helper::jDialogCanPresentShareDialogMethodID);
}

// Uses its own method slot, but Helper's table binds both slots to the same Java method.
bool DialogAndroid::canPresent(facebook::OpenGraphActionShareDialogParams*) {
    return canPresentWith(Helper::jDialogCanPresentShareActionDialogMethodID);
}

// params must not be null, unlike in canPresent, because its value map is read here.
void DialogAndroid::present(facebook::ShareDialogParams* params, const Callback& callback) {
    presentWith(Helper::jDialogPresentShareDialogMethodID, params->getValue().asValueMap(), callback);
}

void DialogAndroid::present(facebook::OpenGraphActionShareDialogParams* params, const Callback& callback) {
    presentWith(Helper::jDialogPresentShareActionDialogMethodID, params->getValue().asValueMap(), callback);
}

bool DialogAndroid::canPresentWith(jmethodID method) {
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env || !Helper::isInitialized()) {
        return false;
    }
    const jboolean can = env->CallStaticBooleanMethod(Helper::jDialogClassID, method);
    // The exception check comes first: after a throw the returned value means nothing, and the
    // exception must be cleared before further JNI calls.
    return !engine::JniHelper::clearPendingException(env, "Dialog.canPresentShareDialog") && can != JNI_FALSE;
}

void DialogAndroid::endUnshown(int32_t code) {
    utils::LaterFrame::run([code] {
        // Empty when the dialog has completed in the meantime or was given no callback.
        if (const Callback waiting = _callbacks.take(code)) {
            waiting(nullptr, facebook::Dialog::ERROR_NOT_SHOWN);
        }
    });
}

void DialogAndroid::presentWith(jmethodID method, const engine::ValueMap& params, const Callback& callback) {
    // Registered before the bridge is checked, so that a failure on either path reaches the caller
    // the same way, through endUnshown.
    const int32_t code = _callbacks.add(callback);
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env || !Helper::isInitialized()) {
        engine::log("DialogAndroid", "the social bridge has not started: the share dialog is not shown");
        endUnshown(code);
        return;
    }
    jobject bundle = Helper::valueMap2jBundle(env, params);
    // The cast to jlong is needed: the arguments are variadic and the Java signature starts with
    // J, a 64-bit value, so a plain int32_t would be passed at the wrong width.
    env->CallStaticVoidMethod(Helper::jDialogClassID, method, static_cast<jlong>(code), bundle);
    if (engine::JniHelper::clearPendingException(env, "Dialog.present")) {
        endUnshown(code);
    }
    env->DeleteLocalRef(bundle);
}

void DialogAndroid::onDialogComplete(int64_t requestCode, bool didCancel, const std::string& completionGesture,
                                     const std::string& postId, int error) {
    // An unknown or already finished code gives an empty callback, and the report is dropped.
    const Callback callback = _callbacks.take(requestCode);
    if (!callback) {
        return;
    }
    engine::ValueMap result;
    result["didCancel"] = didCancel;
    result["completionGesture"] = completionGesture;
    result["postId"] = postId;
    callback(facebook::GraphObject::create(engine::Value(std::move(result))), error);
}

} // namespace jni
} // namespace vorn

// The JVM finds this function by its name, which spells out the package, class and method, so
// renaming either side breaks the link. Null strings from Java arrive as empty text.
extern "C" JNIEXPORT void JNICALL Java_com_vorn_facebook_Dialog_nativeCompleteDialog(JNIEnv* env, jclass,
                                                                                   jlong requestCode,
                                                                                   jboolean didCancel,
                                                                                   jstring completionGesture,
                                                                                   jstring postId, jint error) {
    vorn::jni::DialogAndroid::onDialogComplete(requestCode, didCancel != JNI_FALSE,
                                               vorn::jni::Helper::jString2String(env, completionGesture),
                                               vorn::jni::Helper::jString2String(env, postId), error);
}
