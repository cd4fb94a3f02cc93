#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

#include <jni.h>

// Java's System.load of this library calls this first, on the loading Java
// thread: it only keeps the VM.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::log("main", "JNI_OnLoad");
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
