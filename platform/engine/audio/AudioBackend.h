#pragma once

#include <string>

namespace engine {

// What actually sounds behind SimpleAudioEngine. The engine calls it on the
// engine thread only, with file names as the game gives them, volumes and
// gains in 0..1, pans in -1..1, positive pitches, and effect ids it chose
// itself (never 0, never reused). A backend that cannot play something logs
// why and stays silent; it never throws.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& name) = 0;
    // Replaces the music playing; false (logged) when it cannot play.
    virtual bool playMusic(const std::string& name, bool loop) = 0;
    // `release` also drops the music's loaded data.
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Plays the current music again from its start.
    virtual void rewindMusic() = 0;
    // Music chosen, not stopped and not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& name) = 0;
    // Stops the effects playing `name`, then drops its data.
    virtual void unloadEffect(const std::string& name) = 0;
    // False (logged) when it cannot play.
    virtual bool playEffect(unsigned int id, const std::string& name, bool loop, float pitch, float pan,
                            float gain) = 0;
    // Ids that have finished or never played are ignored.
    virtual void pauseEffect(unsigned int id) = 0;
    virtual void resumeEffect(unsigned int id) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Scales every effect, those playing included, on top of its own gain.
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
