/*
 * Stands in for a sound device: each call that acts on sound is first written to a bounded log by
 * record(), then changes the state that the getters show. Music is one name with loop and pause
 * flags, and looping effects sit in a map by id. Effects played once leave no entry there, so a
 * later pause, resume or stop of their ids changes nothing but the log.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void HeadlessAudioBackend::record(const char* format, ...) {
    // A longer line is cut to 511 characters plus the terminator by vsnprintf, so a long name
    // cannot overrun the buffer.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    // Room is made before adding, so the log never grows past CALL_LOG_SIZE: with 1000 lines kept,
    // the next call drops the oldest.
    if (_calls.size() == CALL_LOG_SIZE) {
        _calls.pop_front();
    }
    _calls.emplace_back(line);
}

void HeadlessAudioBackend::preloadMusic(const std::string& name) {
    record("preloadMusic %s", name.c_str());
    _preloadedMusic.insert(name);
}

bool HeadlessAudioBackend::playMusic(const std::string& name, bool loop) {
    record("playMusic %s loop=%d", name.c_str(), loop);
    _music = name;
    _musicLooping = loop;
    _musicPaused = false;
    return true;
}

void HeadlessAudioBackend::stopMusic(bool release) {
    record("stopMusic release=%d", release);
    // Needs the name in _music, so this must come before the clear below.
    if (release) {
        _preloadedMusic.erase(_music);
    }
    _music.clear();
    _musicLooping = false;
    _musicPaused = false;
}

void HeadlessAudioBackend::pauseMusic() {
    record("pauseMusic");
    // With no music chosen the flag stays false, so a pause cannot carry over to music started
    // later.
    _musicPaused = !_music.empty();
}

void HeadlessAudioBackend::resumeMusic() {
    record("resumeMusic");
    _musicPaused = false;
}

void HeadlessAudioBackend::rewindMusic() {
    record("rewindMusic");
    // There is no position to reset; rewinding only ends a pause, as the music plays again.
    _musicPaused = false;
}

void HeadlessAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume %g", volume);
    _musicVolume = volume;
}

void HeadlessAudioBackend::preloadEffect(const std::string& name) {
    record("preloadEffect %s", name.c_str());
    _preloadedEffects.insert(name);
}

void HeadlessAudioBackend::unloadEffect(const std::string& name) {
    record("unloadEffect %s", name.c_str());
    _preloadedEffects.erase(name);
    for (auto effect = _loopingEffects.begin(); effect != _loopingEffects.end();) {
        // erase() returns the entry after the removed one, so the loop header has no increment of
        // its own.
        effect = effect->second.name == name ? _loopingEffects.erase(effect) : std::next(effect);
    }
}

bool HeadlessAudioBackend::playEffect(unsigned int id, const std::string& name, bool loop, float pitch, float pan,
                                      float gain) {
    record("playEffect %u %s loop=%d pitch=%g pan=%g gain=%g", id, name.c_str(), loop, pitch, pan, gain);
    if (loop) {
        _loopingEffects[id] = Effect{name, pitch, pan, gain, false};
    }
    return true;
}

void HeadlessAudioBackend::pauseEffect(unsigned int id) {
    record("pauseEffect %u", id);
    auto effect = _loopingEffects.find(id);
    if (effect != _loopingEffects.end()) {
        effect->second.paused = true;
    }
}

void HeadlessAudioBackend::resumeEffect(unsigned int id) {
    record("resumeEffect %u", id);
    auto effect = _loopingEffects.find(id);
    if (effect != _loopingEffects.end()) {
        effect->second.paused = false;
    }
}

void HeadlessAudioBackend::stopEffect(unsigned int id) {
    record("stopEffect %u", id);
    _loopingEffects.erase(id);
}

void HeadlessAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& effect : _loopingEffects) {
        effect.second.paused = true;
    }
}

void HeadlessAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    // Also resumes effects that were paused one by one through pauseEffect().
    for (auto& effect : _loopingEffects) {
        effect.second.paused = false;
    }
}

void HeadlessAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    _loopingEffects.clear();
}

void HeadlessAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume %g", volume);
    _effectsVolume = volume;
}

} // namespace engine
