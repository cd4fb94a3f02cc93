#include "social/android/TwitterAndroid.h"

#include "social/android/Helper.h"
#include "social/utils/LaterFrame.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

#include <jni.h>

namespace vorn {
namespace jni {

TwitterAndroid::Callback TwitterAndroid::_currentCallback;

void TwitterAndroid::tweet(const std::string& text, const Callback& callback) {
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env || !Helper::isInitialized()) {
        engine::log("TwitterAndroid", "the social bridge has not started: no tweet");
        // Its own answer: it never takes over the tweet that may be waiting.
        if (callback) {
            utils::LaterFrame::run([callback] { callback(ERROR_NOT_SENT); });
        }
        return;
    }
    _currentCallback = callback;
    jstring javaText = Helper::string2jString(env, text);
    env->CallStaticVoidMethod(Helper::jTwitterClassID, Helper::jTwitterTweetMethodID, javaText);
    if (engine::JniHelper::clearPendingException(env, "Twitter.tweet")) {
        // Taken now: a tweet asked for before the later frame keeps its own callback.
        Callback unsent = std::move(_currentCallback);
        _currentCallback = nullptr;
        if (unsent) {
            utils::LaterFrame::run([unsent] { unsent(ERROR_NOT_SENT); });
        }
    }
    env->DeleteLocalRef(javaText);
}

void TwitterAndroid::onComplete(int result) {
    // Emptied before the call, so a callback that tweets again keeps its new one.
    Callback callback = std::move(_currentCallback);
    _currentCallback = nullptr;
    if (callback) {
        callback(result);
    }
}

} // namespace jni
} // namespace vorn

extern "C" JNIEXPORT void JNICALL Java_com_vorn_twitter_Twitter_nativeCallback(JNIEnv*, jclass, jint result) {
    vorn::jni::TwitterAndroid::onComplete(result);
}
