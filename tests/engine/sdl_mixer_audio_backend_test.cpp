/*
 * Runs SimpleAudioEngine on a real SdlMixerAudioBackend with SDL's dummy driver, so sounds are
 * decoded and given channels without audio hardware. The fixture writes small sound files to a
 * temporary folder, puts it on the search path and hands an opened backend to the engine. The
 * tests act through the engine and look at the backend's channels through a borrowed pointer. As
 * only one device can be open at a time, each test must give its device back before the next one
 * starts.
 */
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/storage/FileUtils.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::FileUtils;
using engine::SdlMixerAudioBackend;
using engine::SimpleAudioEngine;

// Appends the lowest byte first: 22050 is 0x5622, so four bytes give 22 56 00 00. At most 4 bytes
// may be asked for, as a larger shift would exceed the width of the value.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// Half a second of a 440 Hz tone, 16-bit mono PCM.
void writeToneWav(const std::string& path) {
    const uint32_t rate = 22050;
    const uint32_t samples = rate / 2;
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 36 header bytes plus 11025 samples of 2 bytes,
    // 22086 in all.
    putLittleEndian(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    // The format chunk holds 16 bytes: PCM, one channel, samples per second, bytes per second,
    // bytes per sample frame and bits per sample.
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);
    putLittleEndian(wav, 1, 2);
    putLittleEndian(wav, rate, 4);
    putLittleEndian(wav, rate * 2, 4);
    putLittleEndian(wav, 2, 2);
    putLittleEndian(wav, 16, 2);
    wav += "data";
    putLittleEndian(wav, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        // The cast keeps the bit pattern of negative samples: -1 becomes 0xffff and is written as
        // ff ff.
        putLittleEndian(wav, static_cast<uint16_t>(sample), 2);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << wav;
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    // The driver must be chosen before the device opens, and the search paths saved before the
    // folder joins them. The raw pointer is taken before the move, after which the engine owns the
    // backend.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeToneWav(folder.path() + "tone.wav");
        // Sounds are told apart by their content, whatever their names say.
        writeToneWav(folder.path() + "tone.mp3");
        std::ofstream(folder.path() + "garbage.wav") << "this is no sound at all";
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->addSearchPath(folder.path(), true);
        auto backend = SdlMixerAudioBackend::open();
        ASSERT_NE(backend, nullptr);
        sdl = backend.get();
        audio = SimpleAudioEngine::getInstance();
        audio->useBackend(std::move(backend));
    }
    // Ending the engine frees the device, without which the next SetUp could not open one. The
    // folder itself goes later, with the fixture's members.
    void TearDown() override {
        SimpleAudioEngine::end();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    TempFolder folder;
    std::vector<std::string> savedPaths;
    SimpleAudioEngine* audio = nullptr;
    SdlMixerAudioBackend* sdl = nullptr;
};

TEST_F(SdlMixerAudioBackendTest, a_looping_effect_plays_on_a_channel_until_stopped) {
    audio->preloadEffect("tone.wav");
    // Looping, because the half-second tone could otherwise end by itself and give up its channel
    // before the checks.
    unsigned int id = audio->playEffect("tone.wav", true, 1.0f, 0.5f, 0.5f);
    ASSERT_NE(id, 0u);
    EXPECT_GE(sdl->channelOf(id), 0);

    audio->setEffectsVolume(0.3f);
    audio->pauseEffect(id);
    audio->resumeEffect(id);
    // An effect that was paused and resumed must still have its channel; only stopping it brings
    // the answer to -1.
    EXPECT_GE(sdl->channelOf(id), 0);
    audio->stopEffect(id);
    EXPECT_EQ(sdl->channelOf(id), -1);
}

TEST_F(SdlMixerAudioBackendTest, unloading_an_effect_silences_it_first) {
    unsigned int id = audio->playEffect("tone.wav", true);
    ASSERT_GE(sdl->channelOf(id), 0);
    audio->unloadEffect("tone.wav");
    EXPECT_EQ(sdl->channelOf(id), -1);
    // The file can be played again without a new preload, as playing loads what is not there.
    EXPECT_NE(audio->playEffect("tone.wav", true), 0u);
}

TEST_F(SdlMixerAudioBackendTest, background_music_plays_pauses_resumes_and_stops) {
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The stop above also released the music, so this play has to load it afresh.
    audio->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioBackendTest, a_sound_is_decoded_by_its_content_not_its_name) {
    audio->playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    const unsigned int id = audio->playEffect("tone.mp3", true);
    ASSERT_NE(id, 0u);
    EXPECT_GE(sdl->channelOf(id), 0);
}

TEST_F(SdlMixerAudioBackendTest, missing_or_undecodable_files_stay_silent) {
    // One file does not exist, the other exists but holds plain text. Both give effect id 0, which
    // stands for nothing played, and unloading a sound that never loaded must do no harm.
    for (const char* name : {"missing.wav", "garbage.wav"}) {
        SCOPED_TRACE(name);
        audio->preloadEffect(name);
        EXPECT_EQ(audio->playEffect(name), 0u);
        EXPECT_EQ(audio->playEffect(name, true), 0u);
        audio->unloadEffect(name);
        audio->playBackgroundMusic(name, true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
}

TEST_F(SdlMixerAudioBackendTest, only_one_device_opens_at_a_time) {
    EXPECT_EQ(SdlMixerAudioBackend::open(), nullptr);
    // Makes the engine let go of the fixture's backend, which frees the device; sdl must not be
    // used from here on.
    audio->useBackend(nullptr);
    EXPECT_NE(SdlMixerAudioBackend::open(), nullptr);
}

} // namespace
