/*
 * Shows web dialogs through Java and returns each outcome to the callback that asked for it. show
 * files the callback under a new code that travels with the Java call, and the native at the end
 * brings the code back to onDialogComplete. A dialog that could not be shown reaches
 * onDialogComplete too, from a later frame, so a caller never sees its callback run inside show on
 * that path.
 */
#include "social/android/WebDialogAndroid.h"

#include "social/android/Helper.h"
#include "social/utils/JsonUtils.h"
#include "social/utils/LaterFrame.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

#include <jni.h>

namespace vorn {
namespace jni {

PendingCallbacks<facebook::WebDialog::Callback> WebDialogAndroid::_callbacks;

namespace {

// A dialog the platform never took ends, on a later frame, as not shown.
void endUnshown(int32_t code) {
    utils::LaterFrame::run(
        [code] { WebDialogAndroid::onDialogComplete(code, facebook::WebDialog::ERROR_NOT_SHOWN, "", ""); });
}

} // namespace

void WebDialogAndroid::show(facebook::WebDialog* dialog) {
    // Comes first so that both failure paths below have a code to end.
    const int32_t code = _callbacks.add(dialog->getCallback());
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env || !Helper::isInitialized()) {
        engine::log("WebDialogAndroid", "the social bridge has not started: the dialog is not shown");
        endUnshown(code);
        return;
    }
    jstring name = Helper::string2jString(env, dialog->getDialog());
    jobject params = Helper::valueMap2jBundle(env, dialog->getParams());
    env->CallStaticVoidMethod(Helper::jWebDialogClassID, Helper::jWebDialogShowMethodID, static_cast<jlong>(code), name,
                              params);
    // Falls through to the deletions below. If Java completed the dialog and then threw, the
    // callback is already taken and the second ending does nothing.
    if (engine::JniHelper::clearPendingException(env, "WebDialog.show")) {
        endUnshown(code);
    }
    env->DeleteLocalRef(params);
    env->DeleteLocalRef(name);
}

void WebDialogAndroid::onDialogComplete(int64_t requestCode, int error, const std::string&, const std::string& result) {
    // Removing the callback first lets it open another dialog while it runs, and makes a repeated
    // completion harmless.
    const facebook::WebDialog::Callback callback = _callbacks.take(requestCode);
    if (callback) {
        // Passed on whatever the error is; endUnshown sends an empty text, so its callback gets an
        // empty map.
        engine::ValueMap map;
        utils::JsonUtils::parse(result, map);
        callback(error, map);
    }
}

} // namespace jni
} // namespace vorn

extern "C" JNIEXPORT void JNICALL Java_com_vorn_facebook_WebDialog_nativeCompleteAppRequest(JNIEnv* env, jclass,
                                                                                          jlong requestCode,
                                                                                          jint error, jstring unused,
                                                                                          jstring result) {
    vorn::jni::WebDialogAndroid::onDialogComplete(requestCode, error, vorn::jni::Helper::jString2String(env, unused),
                                                  vorn::jni::Helper::jString2String(env, result));
}
