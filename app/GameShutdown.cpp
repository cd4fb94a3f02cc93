#include "app/GameShutdown.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/BackgroundWork.h"
#include "engine/runtime/Director.h"
#include "server/SlotsKelvoClient.h"

#include <string>

namespace slots_kelvo {

void shutDownGame() {
    for (const std::string& name : engine::stopBackgroundWork(kWorkerStopLimit)) {
        engine::log("shutdown", "the worker \"%s\" did not stop in time; it is left to end alone", name.c_str());
    }
    engine::SimpleAudioEngine::end();
    // The network threads post to the scheduler: joined while it exists.
    SlotsKelvoClient::destroyInstance();
    engine::Director::destroyInstance();
    // After the scenes, which hold the loaded armatures.
    engine::ArmatureDataManager::destroyInstance();
    engine::PoolManager::destroyInstance();
}

} // namespace slots_kelvo
