/*
 * Plays music and sound effects through SDL_mixer. open() brings up SDL audio and then the mixer,
 * and the destructor takes them down in reverse. Playing goes through loadMusic() or loadEffect(),
 * which keep what they loaded by name, so a preload is just a load whose result is not used.
 * Effects are then addressed by id: playEffect() notes which id and gain a channel got, and
 * channelOf() finds that channel again for pause, resume and stop.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace engine {

namespace {

constexpr const char* TAG = "Audio";
// Set while a backend exists, because the mixer's device, channels and music are global to the
// process; the destructor clears it so that another can open.
bool s_open = false;

int mixerVolume(float volume) {
    // Rounds to the mixer's whole steps: with MIX_MAX_VOLUME at 128, 0.5 becomes 64 and 1 becomes
    // 128.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (s_open) {
        log(TAG, "the SDL audio backend is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(TAG, "no audio device: %s", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log(TAG, "the mixer cannot open the audio device: %s", Mix_GetError());
        // Gives back the subsystem started above, so a failed open leaves nothing running and can
        // be tried again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Decoders that are missing only cost their formats, which then fail to load with a log line.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(CHANNELS);
    s_open = true;
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback halts before anything is freed, since the mixer reads from the chunks and music
    // objects while they play; they are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& chunk : _effects) {
        if (chunk.second) {
            Mix_FreeChunk(chunk.second);
        }
    }
    for (auto& music : _music) {
        if (music.second) {
            Mix_FreeMusic(music.second);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open = false;
}

std::string SdlMixerAudioBackend::resolve(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        log(TAG, "sound file not found: %s", name.c_str());
    }
    return path;
}

Mix_Music* SdlMixerAudioBackend::loadMusic(const std::string& name) {
    auto found = _music.find(name);
    if (found != _music.end()) {
        return found->second;
    }
    Mix_Music* music = nullptr;
    std::string path = resolve(name);
    if (!path.empty()) {
        // Through a stream, so the mixer tells the format by the content: a
        // loader by path trusts the extension, and "theme.mp3" may hold WAV.
        SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
        // The 1 hands the stream over to the mixer, which closes it, also when loading fails; so
        // it is not closed here.
        music = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
        if (!music) {
            log(TAG, "cannot decode music %s: %s", path.c_str(), Mix_GetError());
        }
    }
    _music[name] = music;
    return music;
}

Mix_Chunk* SdlMixerAudioBackend::loadEffect(const std::string& name) {
    auto found = _effects.find(name);
    if (found != _effects.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = nullptr;
    std::string path = resolve(name);
    if (!path.empty()) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            log(TAG, "cannot decode sound effect %s: %s", path.c_str(), Mix_GetError());
        }
    }
    _effects[name] = chunk;
    return chunk;
}

void SdlMixerAudioBackend::preloadMusic(const std::string& name) {
    loadMusic(name);
}

bool SdlMixerAudioBackend::playMusic(const std::string& name, bool loop) {
    Mix_Music* music = loadMusic(name);
    if (!music) {
        return false;
    }
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        log(TAG, "cannot play music %s: %s", name.c_str(), Mix_GetError());
        return false;
    }
    _currentMusic = name;
    _currentMusicLoops = loop;
    return true;
}

void SdlMixerAudioBackend::stopMusic(bool release) {
    Mix_HaltMusic();
    if (release) {
        auto found = _music.find(_currentMusic);
        if (found != _music.end()) {
            if (found->second) {
                Mix_FreeMusic(found->second);
            }
            _music.erase(found);
        }
    }
    _currentMusic.clear();
}

void SdlMixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlMixerAudioBackend::rewindMusic() {
    // The name outlives music that played to its end, so that can be started again too; after
    // stopMusic() there is nothing to rewind.
    if (!_currentMusic.empty()) {
        playMusic(_currentMusic, _currentMusicLoops);
    }
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic() also counts paused music, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void SdlMixerAudioBackend::preloadEffect(const std::string& name) {
    loadEffect(name);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& name) {
    auto found = _effects.find(name);
    if (found == _effects.end()) {
        return;
    }
    if (found->second) {
        // The mixer reads a chunk while it plays: halt those channels before freeing it.
        for (int channel = 0; channel < CHANNELS; ++channel) {
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second) {
                Mix_HaltChannel(channel);
            }
        }
        Mix_FreeChunk(found->second);
    }
    // A failed name's null entry goes too, so the next load tries the file again.
    _effects.erase(found);
}

bool SdlMixerAudioBackend::playEffect(unsigned int id, const std::string& name, bool loop, float, float pan,
                                      float gain) {
    Mix_Chunk* chunk = loadEffect(name);
    if (!chunk) {
        return false;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // -1 means that no channel was free; the upper bound keeps the index inside _channelIds and
    // _channelGains.
    if (channel < 0 || channel >= CHANNELS) {
        log(TAG, "sound effect %s dropped: %s", name.c_str(), Mix_GetError());
        return false;
    }
    // The channel is known only once it has started, so id, volume and panning are set afterwards.
    // A channel keeps its last volume, which is why each new effect must set its own.
    _channelIds[channel] = id;
    _channelGains[channel] = gain;
    applyChannelVolume(channel);
    // Equal at the centre, one side silenced at either end.
    auto left = static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1.0f)));
    // For example, pan 0.5 gives left 128 and right 255, and pan -1 gives left 255 and right 0.
    auto right = static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1.0f)));
    Mix_SetPanning(channel, left, right);
    return true;
}

int SdlMixerAudioBackend::channelOf(unsigned int id) const {
    for (int channel = 0; channel < CHANNELS; ++channel) {
        // An id stays noted after its effect ends, so the channel must also still be playing. A
        // paused channel counts as playing, which lets resumeEffect() find it.
        if (_channelIds[channel] == id && Mix_Playing(channel)) {
            return channel;
        }
    }
    return -1;
}

void SdlMixerAudioBackend::pauseEffect(unsigned int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlMixerAudioBackend::resumeEffect(unsigned int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlMixerAudioBackend::stopEffect(unsigned int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void SdlMixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    for (int channel = 0; channel < CHANNELS; ++channel) {
        applyChannelVolume(channel);
    }
}

void SdlMixerAudioBackend::applyChannelVolume(int channel) {
    // Both factors lie in 0..1, so their product does too: effects volume 0.5 and gain 0.5 give
    // 0.25, or 32 of 128.
    Mix_Volume(channel, mixerVolume(_effectsVolume * _channelGains[channel]));
}

} // namespace engine
