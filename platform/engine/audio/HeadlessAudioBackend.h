#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>

namespace engine {

// The default backend: plays nothing, and keeps what would sound so that
// tests and the headless program can look at it. It has no clock: music
// plays until stopped, a looping effect until stopped or unloaded, and an
// effect played once counts as heard at once (it shows in the call log,
// never among the playing effects). Names are taken as given; no file is read.
class HeadlessAudioBackend : public AudioBackend {
public:
    struct Effect {
        std::string name;
        float pitch = 1;
        float pan = 0;
        float gain = 1;
        bool paused = false;
    };
    // The most recent calls kept in the log.
    static constexpr size_t CALL_LOG_SIZE = 1000;

    void preloadMusic(const std::string& name) override;
    bool playMusic(const std::string& name, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override { return !_music.empty() && !_musicPaused; }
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

    // The music chosen and not stopped (paused included); empty when none.
    const std::string& getMusic() const { return _music; }
    bool isMusicLooping() const { return _musicLooping; }
    bool isMusicPaused() const { return _musicPaused; }
    float getMusicVolume() const { return _musicVolume; }
    float getEffectsVolume() const { return _effectsVolume; }
    // The looping effects still sounding (or paused), by id.
    const std::map<unsigned int, Effect>& getLoopingEffects() const { return _loopingEffects; }
    const std::set<std::string>& getPreloadedMusic() const { return _preloadedMusic; }
    const std::set<std::string>& getPreloadedEffects() const { return _preloadedEffects; }
    // One line per call, oldest first,
    // e.g. "playEffect 3 wild.mp3 loop=0 pitch=1 pan=0 gain=1".
    const std::deque<std::string>& getCalls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

private:
    void record(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::string _music;
    bool _musicLooping = false;
    bool _musicPaused = false;
    float _musicVolume = 1;
    float _effectsVolume = 1;
    std::map<unsigned int, Effect> _loopingEffects;
    std::set<std::string> _preloadedMusic;
    std::set<std::string> _preloadedEffects;
    std::deque<std::string> _calls;
};

} // namespace engine
