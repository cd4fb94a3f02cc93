/*
 * One shared engine through which the game plays sound: it brings volumes, pitch, pan and gain
 * into range, hands out effect ids and passes calls on to the current AudioBackend. The instance
 * is made by the first getInstance(), with a headless backend, and lasts until end(). Volumes are
 * kept here as well, so that useBackend() can carry them over to a new backend.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

namespace {

SimpleAudioEngine* s_engine = nullptr;

// NaN goes to `low` as well.
float clampTo(float value, float low, float high) {
    // Written as a negated test because comparisons with NaN are false; `value < low` would let
    // NaN through.
    if (!(value > low)) {
        return low;
    }
    return value > high ? high : value;
}

} // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (!s_engine) {
        s_engine = new SimpleAudioEngine();
    }
    return s_engine;
}

void SimpleAudioEngine::end() {
    // Takes the backend with it and makes pointers from getInstance() invalid; the next
    // getInstance() builds a new engine, headless again.
    delete s_engine;
    s_engine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() : _backend(std::make_unique<HeadlessAudioBackend>()) {}

SimpleAudioEngine::~SimpleAudioEngine() = default;

void SimpleAudioEngine::useBackend(std::unique_ptr<AudioBackend> backend) {
    // The old one goes first: two SDL backends must not be open at once.
    _backend.reset();
    // Null is allowed, and is what SdlMixerAudioBackend::open() returns on failure: the engine
    // then falls back to the silent backend.
    _backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& name) {
    _backend->preloadMusic(name);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    _backend->playMusic(name, loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    _backend->stopMusic(releaseData);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    _backend->pauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    _backend->resumeMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    _backend->rewindMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return _backend->isMusicPlaying();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is what is kept and passed on: 1.5 becomes 1.
    _musicVolume = clampTo(volume, 0, 1);
    _backend->setMusicVolume(_musicVolume);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    unsigned int id = ++_lastEffectId;
    if (id == 0) {
        // Wrapped after four billion effects; 0 means "nothing".
        id = ++_lastEffectId;
    }
    float safePitch = pitch > 0 ? pitch : 1.0f;
    // Only NaN differs from itself. It goes to the centre here, as clampTo() would send it to -1,
    // fully left.
    float safePan = pan == pan ? clampTo(pan, -1, 1) : 0.0f;
    // A refused effect still uses up its id, and the caller gets 0.
    return _backend->playEffect(id, name, loop, safePitch, safePan, clampTo(gain, 0, 1)) ? id : 0;
}

void SimpleAudioEngine::pauseEffect(unsigned int id) {
    _backend->pauseEffect(id);
}

void SimpleAudioEngine::resumeEffect(unsigned int id) {
    _backend->resumeEffect(id);
}

void SimpleAudioEngine::stopEffect(unsigned int id) {
    _backend->stopEffect(id);
}

void SimpleAudioEngine::pauseAllEffects() {
    _backend->pauseAllEffects();
}

void SimpleAudioEngine::resumeAllEffects() {
    _backend->resumeAllEffects();
}

void SimpleAudioEngine::stopAllEffects() {
    _backend->stopAllEffects();
}

void SimpleAudioEngine::preloadEffect(const std::string& name) {
    _backend->preloadEffect(name);
}

void SimpleAudioEngine::unloadEffect(const std::string& name) {
    _backend->unloadEffect(name);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampTo(volume, 0, 1);
    _backend->setEffectsVolume(_effectsVolume);
}

} // namespace engine
