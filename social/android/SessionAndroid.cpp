/*
 * Forwards session requests to static Java methods and feeds the Java session's reports into the
 * shared native session. Calls go out through findMethod, which looks the method up by name and
 * signature each time, and none of them waits for an answer. The answers arrive in the two natives
 * at the end: nativeInit prepares the JNI cache and creates the active session, and
 * nativeUpdateState changes that session, so it has an effect only after nativeInit has run.
 */
#include "social/android/SessionAndroid.h"

#include "social/Session.h"
#include "social/android/Helper.h"
#include "social/Facebook.h"
#include "social/PhotoLoader.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

#include <jni.h>

namespace vorn {
namespace jni {

namespace {

const char* const kTag = "SessionAndroid";
const char* const kSessionClass = "com/vorn/facebook/Session";
// One String array in, nothing out. JNI matches this text exactly, so it must change together with
// the Java methods that callWithPermissions names.
const char* const kPermissionsSignature = "([Ljava/lang/String;)V";

// Finds the static method, or logs why the call is skipped.
bool findMethod(engine::JniMethodInfo& info, const char* name, const char* signature) {
    if (engine::JniHelper::getStaticMethodInfo(info, kSessionClass, name, signature)) {
        return true;
    }
    engine::log(kTag, "%s.%s%s not found: the call is skipped", kSessionClass, name, signature);
    return false;
}

// The caller is not told when the call is skipped or throws; among the outgoing calls only start
// passes that on.
void callWithPermissions(const char* name, const std::vector<std::string>& permissions) {
    engine::JniMethodInfo info;
    if (!findMethod(info, name, kPermissionsSignature)) {
        return;
    }
    jobjectArray array = Helper::stringList2jStringArray(info.env, permissions);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, array);
    engine::JniHelper::clearPendingException(info.env, name);
    info.env->DeleteLocalRef(array);
    // The lookup leaves the class reference to its caller, so each path that found a method
    // deletes it, while the early return has none to delete.
    info.env->DeleteLocalRef(info.classID);
}

// False when the call was skipped or threw.
bool callWithoutArguments(const char* name) {
    engine::JniMethodInfo info;
    if (!findMethod(info, name, "()V")) {
        return false;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // Read before the clean-up and kept, since clearing the exception also removes the only sign
    // that the call failed.
    const bool threw = engine::JniHelper::clearPendingException(info.env, name);
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

} // namespace

void SessionAndroid::open(bool allowUI, const std::vector<std::string>& permissions,
                          facebook::DefaultAudience defaultAudience, facebook::LoginBehavior loginBehavior) {
    engine::JniMethodInfo info;
    // The signature reads boolean, String array, int, int, in the order of the arguments passed
    // below.
    if (!findMethod(info, "open", "(Z[Ljava/lang/String;II)V")) {
        return;
    }
    jobjectArray array = Helper::stringList2jStringArray(info.env, permissions);
    // Both enums cross as plain numbers, so their values must agree with the ones the Java side
    // uses.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, allowUI ? JNI_TRUE : JNI_FALSE, array,
                                   static_cast<jint>(defaultAudience), static_cast<jint>(loginBehavior));
    engine::JniHelper::clearPendingException(info.env, "open");
    info.env->DeleteLocalRef(array);
    info.env->DeleteLocalRef(info.classID);
}

void SessionAndroid::close() {
    callWithoutArguments("close");
}

void SessionAndroid::requestReadPermissions(const std::vector<std::string>& permissions) {
    callWithPermissions("requestReadPermissions", permissions);
}

void SessionAndroid::requestPublishPermissions(const std::vector<std::string>& permissions) {
    callWithPermissions("requestPublishPermissions", permissions);
}

bool SessionAndroid::start() {
    return callWithoutArguments("start");
}

} // namespace jni
} // namespace vorn

// The Java session's start-up report. A report after the first one makes a
// new active session, which the facade then follows, so login changes keep
// reaching the game.
extern "C" JNIEXPORT void JNICALL Java_com_vorn_facebook_Session_nativeInit(JNIEnv* env, jclass, jint state,
                                                                          jstring appId, jobjectArray permissions) {
    using vorn::facebook::Session;
    // The result is not needed here: when it is false the session is still set up, and later
    // requests see isInitialized() and answer as not sent.
    vorn::jni::Helper::initialize(env);
    // Set before the session is announced below, so code that reacts to the announcement already
    // finds the address in place.
    vorn::facebook::PhotoLoader::setPictureBaseAddress(
        engine::JniHelper::callStaticStringMethod("com/vorn/facebook/GraphSettings", "pictureUrl"));
    Session::initActiveSession(static_cast<Session::State>(state), vorn::jni::Helper::jString2String(env, appId),
                               vorn::jni::Helper::jStringArray2StringList(env, permissions));
    // Last, because the facade follows the active session, which must be the new one by now.
    vorn::facebook::Facebook::activeSessionChanged();
}

// A later change of the Java session.
extern "C" JNIEXPORT void JNICALL Java_com_vorn_facebook_Session_nativeUpdateState(JNIEnv* env, jclass, jint state,
                                                                                 jobjectArray permissions) {
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    if (!session) {
        engine::log("SessionAndroid", "a state report before the start-up report is ignored");
        return;
    }
    session->updateState(static_cast<vorn::facebook::Session::State>(state),
                         vorn::jni::Helper::jStringArray2StringList(env, permissions), nullptr);
}
