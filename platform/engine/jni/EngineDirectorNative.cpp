#include "engine/runtime/Director.h"

#include <jni.h>

// com.brontek.engine.EngineDirector.end(): the Java side runs it on the engine
// thread (through EngineThread.post), the only thread the director belongs to.
extern "C" JNIEXPORT void JNICALL Java_com_brontek_engine_EngineDirector_end(JNIEnv*, jclass) {
    engine::Director::getInstance()->end();
}
