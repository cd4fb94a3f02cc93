#pragma once

#include <jni.h>

namespace engine {

// A Java method found by JniHelper, ready to call on `env`. `classID` is a
// local reference owned by the caller, who deletes it (env->DeleteLocalRef)
// after the call; `env` belongs to the thread that looked the method up.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

} // namespace engine
