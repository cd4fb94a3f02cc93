#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend;

// The game's sounds: one background music at a time and any number of
// short effects. It keeps the two volumes (1 until set), hands out effect
// ids and passes everything to its backend, a HeadlessAudioBackend until
// another is given. Out-of-range numbers are brought into range, so callers
// need not check them. Engine thread only.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Deletes the engine and its backend, silencing everything.
    static void end();

    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

    // Takes ownership of `backend` (nullptr: a new headless one) and gives it
    // the current volumes. The old backend is deleted, silencing what it
    // played; ids it handed out mean nothing to the new one.
    void useBackend(std::unique_ptr<AudioBackend> backend);
    // Owned by the engine; valid until the next useBackend or end.
    AudioBackend* getBackend() const { return _backend.get(); }

    void preloadBackgroundMusic(const std::string& name);
    // Replaces the music playing; `loop` repeats it until stopped.
    void playBackgroundMusic(const std::string& name, bool loop = false);
    // `releaseData` also drops the music's loaded data.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // False while paused.
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return _musicVolume; }
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);

    // The effect's id, for stopping or pausing it; 0 when nothing plays (a
    // missing or undecodable file). Pan runs from -1 (left) to 1 (right);
    // gain (0..1) scales the effects volume; a pitch that is not positive
    // counts as 1.
    unsigned int playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);
    float getEffectsVolume() const { return _effectsVolume; }
    // Clamped to 0..1; applies to the effects playing too.
    void setEffectsVolume(float volume);

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1;
    float _effectsVolume = 1;
    unsigned int _lastEffectId = 0;
};

} // namespace engine
