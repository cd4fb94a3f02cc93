#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Sounds through SDL2_mixer, for the desktop program. Names are found
// through FileUtils; a missing or undecodable file costs one log line (per
// name) and stays silent. Effects play on a fixed number of channels: when
// all are busy a new effect is dropped. SDL2_mixer cannot change pitch, so
// pitch is ignored. Only one may be open at a time.
class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int CHANNELS = 32;

    // Opens the audio device (SDL's audio subsystem and the mixer); nullptr,
    // with a log line, when it cannot, or when another one is open.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    // Stops everything, frees the loaded sounds and closes the device.
    ~SdlMixerAudioBackend() override;

    void preloadMusic(const std::string& name) override;
    bool playMusic(const std::string& name, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& name) override;
    void unloadEffect(const std::string& name) override;
    bool playEffect(unsigned int id, const std::string& name, bool loop, float pitch, float pan,
                    float gain) override;
    void pauseEffect(unsigned int id) override;
    void resumeEffect(unsigned int id) override;
    void stopEffect(unsigned int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // The id's channel while it still plays there; -1 otherwise.
    int channelOf(unsigned int id) const;

private:
    SdlMixerAudioBackend() = default;

    _Mix_Music* loadMusic(const std::string& name);
    Mix_Chunk* loadEffect(const std::string& name);
    // The full path of `name`, or empty after logging once that it is missing.
    std::string resolve(const std::string& name);
    void applyChannelVolume(int channel);

    // Loaded sounds by the name the game gave; null for a name that failed,
    // so it is logged once.
    std::unordered_map<std::string, _Mix_Music*> _music;
    std::unordered_map<std::string, Mix_Chunk*> _effects;
    std::string _currentMusic;
    bool _currentMusicLoops = false;
    // What each channel last started: the effect id and its gain.
    std::vector<unsigned int> _channelIds = std::vector<unsigned int>(CHANNELS, 0);
    std::vector<float> _channelGains = std::vector<float>(CHANNELS, 1.0f);
    float _effectsVolume = 1;
};

} // namespace engine
