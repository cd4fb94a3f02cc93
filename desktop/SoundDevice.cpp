/*
 * Opens the SDL mixer backend and hands its ownership to the audio engine; if opening gives null,
 * the engine's current backend is left alone.
 */
#include "desktop/SoundDevice.h"

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"

namespace desktop {

void useSoundDevice() {
    std::unique_ptr<engine::SdlMixerAudioBackend> backend = engine::SdlMixerAudioBackend::open();
    if (!backend) {
        engine::log("desktop", "no sound device: the game plays silently");
        return;
    }
    engine::SimpleAudioEngine::getInstance()->useBackend(std::move(backend));
}

} // namespace desktop
