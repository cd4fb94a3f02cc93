// The lobby reaches the collect wheel, a bonus game above it, only through
// the opener installed here.
#include "native/CollectWheelOpener.h"

#include "bonus/wheels/MegaWheel.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "lobby/LobbyExtras.h"

namespace slots_kelvo {

void installCollectWheel() {
    LobbyExtras::get().openCollectWheel = [] {
        engine::Scene* wheel = MegaWheel::createScene();
        if (!wheel) {
            engine::log("main", "the collect wheel could not be made");
            return false;
        }
        engine::Director::getInstance()->pushScene(wheel);
        return true;
    };
}

} // namespace slots_kelvo
