/*
 * Launches the game by making one static call into the Java view class and turning its boolean
 * answer into the result, logging a failure.
 */
#include "desktop/GameLaunch.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

namespace desktop {

bool launchGame(int width, int height) {
    if (!engine::JniHelper::callStaticBooleanMethod("com/brontek/engine/EngineView", "surfaceCreated", width,
                                                    height)) {
        engine::log("desktop", "the game did not launch from its view's surface");
        return false;
    }
    return true;
}

} // namespace desktop
