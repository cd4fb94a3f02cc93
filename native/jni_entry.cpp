#include "engine/jni/JniHelper.h"

#include <jni.h>

// Java's System.load of this library calls this first.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
