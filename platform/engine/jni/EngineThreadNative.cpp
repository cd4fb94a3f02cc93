#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/runtime/EngineThreadQueue.h"

#include <jni.h>

#include <memory>

namespace {

const char* const kTag = "EngineThread";

// A global reference to a posted task, deleted with its last copy, so a task
// the queue drops unrun (the director going away) does not pin the object.
std::shared_ptr<_jobject> holdGlobal(JNIEnv* env, jobject object) {
    return std::shared_ptr<_jobject>(env->NewGlobalRef(object), [](jobject global) {
        if (JNIEnv* env = engine::JniHelper::getEnv()) {
            env->DeleteGlobalRef(global);
        }
    });
}

void runTask(const std::shared_ptr<_jobject>& task) {
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env) {
        return;
    }
    jclass runnable = env->FindClass("java/lang/Runnable");
    jmethodID run = runnable ? env->GetMethodID(runnable, "run", "()V") : nullptr;
    if (run) {
        env->CallVoidMethod(task.get(), run);
    }
    env->DeleteLocalRef(runnable);
    engine::JniHelper::clearPendingException(env, "a task posted to the engine thread");
}

} // namespace

// com.brontek.engine.EngineThread.post(Runnable): called on any Java thread.
// Before the director is made and after it is gone the task is dropped.
extern "C" JNIEXPORT void JNICALL Java_com_brontek_engine_EngineThread_post(JNIEnv* env, jclass, jobject task) {
    if (!task) {
        engine::log(kTag, "post(null) ignored");
        return;
    }
    std::shared_ptr<_jobject> global = holdGlobal(env, task);
    if (!global) {
        engine::JniHelper::clearPendingException(env, "keeping a posted task");
        return;
    }
    if (!engine::postToEngineThread([global] { runTask(global); })) {
        engine::log(kTag, "no engine runs: a posted task is dropped");
    }
}
