/*
 * Sends graph requests to Java and brings each reply back to the callback that waits for it.
 * execute files the callback under a fresh code and passes that code to Java; the native at the
 * end converts the Java strings and hands the code to onRequestComplete, which takes the callback
 * out and calls it. A request that cannot be sent ends in the same onRequestComplete, so success
 * and failure share one path.
 */
#include "social/android/RequestAndroid.h"

#include "social/GraphObject.h"
#include "social/android/Helper.h"
#include "social/utils/JsonUtils.h"
#include "social/utils/LaterFrame.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

#include <jni.h>

namespace vorn {
namespace jni {

PendingCallbacks<facebook::Request::Callback> RequestAndroid::_callbacks;

namespace {

// A request the platform never took ends, on a later frame, as not sent.
void endUnsent(int32_t code) {
    // The lambda holds the code alone, so the request object need not live until that frame.
    utils::LaterFrame::run(
        [code] { RequestAndroid::onRequestComplete(code, facebook::Request::ERROR_NOT_SENT, "", ""); });
}

} // namespace

void RequestAndroid::execute(facebook::Request* request) {
    // Filed before the first check that can fail, because endUnsent finds the callback only
    // through this code.
    const int32_t code = _callbacks.add(request->getCallback());
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env || !Helper::isInitialized()) {
        engine::log("RequestAndroid", "the social bridge has not started: %s is not sent",
                    request->getGraphPath().c_str());
        endUnsent(code);
        return;
    }
    jstring path = Helper::string2jString(env, request->getGraphPath());
    jobject params = Helper::valueMap2jBundle(env, request->getParams());
    env->CallStaticVoidMethod(Helper::jRequestClassID, Helper::jRequestRequestMethodID, static_cast<jlong>(code),
                              path, params, static_cast<jint>(request->getMethod()));
    // No return here: the local references below are deleted after a throw too. Had Java already
    // answered this code before throwing, the later endUnsent would find nothing waiting.
    if (engine::JniHelper::clearPendingException(env, "Request.request")) {
        endUnsent(code);
    }
    env->DeleteLocalRef(params);
    env->DeleteLocalRef(path);
}

void RequestAndroid::onRequestComplete(int64_t requestCode, int error, const std::string&, const std::string& result) {
    // Out of the map before it runs, so a callback may send another request from inside.
    const facebook::Request::Callback callback = _callbacks.take(requestCode);
    if (callback) {
        callback(error, facebook::GraphObject::create(utils::JsonUtils::parse(result)));
    }
}

} // namespace jni
} // namespace vorn

extern "C" JNIEXPORT void JNICALL Java_com_vorn_facebook_Request_nativeCallback(JNIEnv* env, jclass, jlong requestCode,
                                                                              jint error, jstring unused,
                                                                              jstring result) {
    vorn::jni::RequestAndroid::onRequestComplete(requestCode, error, vorn::jni::Helper::jString2String(env, unused),
                                                 vorn::jni::Helper::jString2String(env, result));
}
