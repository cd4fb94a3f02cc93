#include "engine/base/Log.h"
#include "engine/platform/AppInitHook.h"
#include "engine/platform/Application.h"
#include "engine/platform/DrawingView.h"
#include "engine/runtime/Director.h"

#include <jni.h>

#include <memory>

namespace {

const char* const kTag = "EngineView";

bool initialised = false;
bool launched = false;

} // namespace

// com.brontek.engine.EngineView.nativeInit(width, height): the Java side's
// view has its drawing surface, on the engine thread. The first time in the
// process the engine makes its drawing view of the surface's size, the game's
// app-init hook makes the application, and the application launches; a
// surface made again later only brings its size.
extern "C" JNIEXPORT jboolean JNICALL Java_com_brontek_engine_EngineView_nativeInit(JNIEnv*, jclass, jint width,
                                                                                    jint height) {
    engine::Director* director = engine::Director::getInstance();
    if (initialised) {
        if (engine::DrawingView* view = director->getDrawingView()) {
            view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        }
        return launched ? JNI_TRUE : JNI_FALSE;
    }
    initialised = true;
    auto view = std::make_unique<engine::DrawingView>("");
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    director->setDrawingView(std::move(view));
    engine::applicationInit();
    engine::Application* application = engine::Application::getInstance();
    if (!application) {
        engine::log(kTag, "the app-init hook made no application: nothing to launch");
        return JNI_FALSE;
    }
    launched = application->applicationDidFinishLaunching();
    return launched ? JNI_TRUE : JNI_FALSE;
}
