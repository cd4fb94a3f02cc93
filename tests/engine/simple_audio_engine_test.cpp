/*
 * Checks the rules SimpleAudioEngine keeps above any sound device, using a HeadlessAudioBackend
 * that records what it is told instead of playing it. Each test calls the engine and then reads
 * the backend's state: current music, preloaded names, looping effects, volumes and a log of
 * calls. The engine owns the backend while the fixture keeps a raw pointer to it, which is good
 * only until the backend is replaced or the engine ended. Ending the engine after each test keeps
 * volumes and sounds from reaching the next.
 */
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::HeadlessAudioBackend;
using engine::SimpleAudioEngine;

// Compares unequal to everything, itself included, so a plain range check with < and > lets it
// through.
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

class SimpleAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = SimpleAudioEngine::getInstance();
        auto backend = std::make_unique<HeadlessAudioBackend>();
        // Taken before the move, which leaves the local pointer empty.
        headless = backend.get();
        audio->useBackend(std::move(backend));
    }
    void TearDown() override { SimpleAudioEngine::end(); }

    // Runs one music step: "play NAME", "loop NAME", "stop", "release",
    // "pause", "resume" or "rewind".
    void musicStep(const std::string& step) {
        std::istringstream words(step);
        std::string verb, name;
        // A step of one word leaves the name empty, which is fine for the verbs that take none.
        words >> verb >> name;
        if (verb == "play" || verb == "loop") {
            audio->playBackgroundMusic(name, verb == "loop");
        } else if (verb == "stop" || verb == "release") {
            audio->stopBackgroundMusic(verb == "release");
        } else if (verb == "pause") {
            audio->pauseBackgroundMusic();
        } else if (verb == "resume") {
            audio->resumeBackgroundMusic();
        } else if (verb == "rewind") {
            audio->rewindBackgroundMusic();
        } else {
            // FAIL returns from this helper only; the calling test records the failure and goes on
            // with its next step.
            FAIL() << "unknown step " << step;
        }
    }

    SimpleAudioEngine* audio = nullptr;
    HeadlessAudioBackend* headless = nullptr;
};

TEST_F(SimpleAudioEngineTest, background_music_follows_play_pause_resume_and_stop) {
    // music, looping and playing are what must hold after the last step; an empty name means that
    // no music is set.
    struct Case {
        std::vector<std::string> steps;
        std::string music;
        bool looping;
        bool playing;
    };
    // Pausing keeps the track and its loop flag, and rewinding or starting another track ends the
    // pause. Stopping clears the track, so a later resume has nothing to bring back, just as when
    // nothing was ever played.
    const Case cases[] = {
        {{"loop spin.mp3"}, "spin.mp3", true, true},
        {{"play bonus.mp3"}, "bonus.mp3", false, true},
        {{"loop spin.mp3", "pause"}, "spin.mp3", true, false},
        {{"loop spin.mp3", "pause", "resume"}, "spin.mp3", true, true},
        {{"loop spin.mp3", "pause", "rewind"}, "spin.mp3", true, true},
        {{"loop spin.mp3", "pause", "loop auto_free_spin.mp3"}, "auto_free_spin.mp3", true, true},
        {{"loop spin.mp3", "play scatter.mp3"}, "scatter.mp3", false, true},
        {{"loop spin.mp3", "stop"}, "", false, false},
        {{"loop spin.mp3", "stop", "resume"}, "", false, false},
        {{"pause"}, "", false, false},
        {{"pause", "resume"}, "", false, false},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& step : c.steps) {
            trace += step + "; ";
        }
        SCOPED_TRACE(trace);
        // The engine is shared by all the cases, so music left from the previous one would show up
        // in those that begin with a pause.
        audio->stopBackgroundMusic();
        for (const auto& step : c.steps) {
            musicStep(step);
        }
        EXPECT_EQ(headless->getMusic(), c.music);
        EXPECT_EQ(headless->isMusicLooping(), c.looping);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.playing);
    }
}

TEST_F(SimpleAudioEngineTest, stopping_with_release_drops_the_preloaded_music) {
    audio->preloadBackgroundMusic("spin.mp3");
    audio->preloadBackgroundMusic("bonus.mp3");
    audio->playBackgroundMusic("spin.mp3", true);
    audio->stopBackgroundMusic(false);
    // A plain stop keeps the preloaded data for the next play.
    EXPECT_EQ(headless->getPreloadedMusic().count("spin.mp3"), 1u);

    audio->playBackgroundMusic("spin.mp3", true);
    audio->stopBackgroundMusic(true);
    // Release drops only the track that was playing; the other preloaded one stays.
    EXPECT_EQ(headless->getPreloadedMusic(), (std::set<std::string>{"bonus.mp3"}));
}

// Every play returns its own id, but the backend lists only looping effects, since a single play
// needs no stopping.
TEST_F(SimpleAudioEngineTest, effects_get_distinct_ids_and_only_looping_ones_keep_sounding) {
    unsigned int once = audio->playEffect("show_dialog.mp3");
    unsigned int wild = audio->playEffect("wild_inline.mp3", true, 1.0f, -0.5f, 0.8f);
    unsigned int reel = audio->playEffect("reel_wait.mp3", true);

    EXPECT_NE(once, 0u);
    EXPECT_NE(once, wild);
    EXPECT_NE(wild, reel);
    // Each of the three plays logs one call, so the first of them is third from the end. The line
    // also shows the defaults: no loop, pitch 1, pan 0 and gain 1.
    EXPECT_EQ(headless->getCalls().at(headless->getCalls().size() - 3),
              "playEffect " + std::to_string(once) + " show_dialog.mp3 loop=0 pitch=1 pan=0 gain=1");
    ASSERT_EQ(headless->getLoopingEffects().size(), 2u);
    // Refers to the entry that stopEffect(wild) removes further down, so its fields are read
    // before that.
    const auto& looping = headless->getLoopingEffects().at(wild);
    EXPECT_EQ(looping.name, "wild_inline.mp3");
    EXPECT_FLOAT_EQ(looping.pan, -0.5f);
    EXPECT_FLOAT_EQ(looping.gain, 0.8f);

    // Stopping an effect that is not in the looping list must leave the others alone.
    audio->stopEffect(once);
    audio->stopEffect(wild);
    EXPECT_EQ(headless->getLoopingEffects().count(wild), 0u);
    EXPECT_EQ(headless->getLoopingEffects().count(reel), 1u);
}

TEST_F(SimpleAudioEngineTest, effects_pause_resume_and_stop_one_by_one_or_all_together) {
    unsigned int a = audio->playEffect("a.mp3", true);
    unsigned int b = audio->playEffect("b.mp3", true);
    // Looks the effect up anew on each call, and at() throws if it is no longer listed.
    auto paused = [&](unsigned int id) { return headless->getLoopingEffects().at(id).paused; };

    audio->pauseEffect(a);
    EXPECT_TRUE(paused(a));
    EXPECT_FALSE(paused(b));
    audio->pauseAllEffects();
    EXPECT_TRUE(paused(b));
    // Resuming one effect works even after all were paused together, and leaves the other paused.
    audio->resumeEffect(a);
    EXPECT_FALSE(paused(a));
    EXPECT_TRUE(paused(b));
    audio->resumeAllEffects();
    EXPECT_FALSE(paused(b));
    // An id that this test was never given must be ignored.
    audio->pauseEffect(999);
    audio->stopAllEffects();
    EXPECT_TRUE(headless->getLoopingEffects().empty());
}

TEST_F(SimpleAudioEngineTest, unloading_an_effect_stops_its_looping_copies) {
    audio->preloadEffect("wild_inline.mp3");
    audio->preloadEffect("reel_stop.mp3");
    // Two copies of the same sound, each with its own id: unloading goes by name and must end
    // both, while the other sound stays both loaded and looping.
    audio->playEffect("wild_inline.mp3", true);
    audio->playEffect("wild_inline.mp3", true);
    unsigned int other = audio->playEffect("reel_stop.mp3", true);

    audio->unloadEffect("wild_inline.mp3");

    EXPECT_EQ(headless->getPreloadedEffects(), (std::set<std::string>{"reel_stop.mp3"}));
    ASSERT_EQ(headless->getLoopingEffects().size(), 1u);
    EXPECT_EQ(headless->getLoopingEffects().begin()->first, other);
}

TEST_F(SimpleAudioEngineTest, out_of_range_numbers_are_brought_into_range) {
    // One given number is used as volume, pan, gain and pitch at once; the other fields are what
    // each should become.
    struct Case {
        float given;
        float volume;
        float pan;
        float gain;
        float pitch;
    };
    // Volume and gain are held to 0..1 and pan to -1..1, so -2 becomes 0, 0 and -1. Pitch has no
    // upper limit here, 1.5 stays, but zero, negative numbers and not-a-number fall back to 1. For
    // the others not-a-number becomes 0.
    const Case cases[] = {
        {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
        {1.5f, 1.0f, 1.0f, 1.0f, 1.5f},
        {-2.0f, 0.0f, -1.0f, 0.0f, 1.0f},
        {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
        {NOT_A_NUMBER, 0.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        audio->setBackgroundMusicVolume(c.given);
        audio->setEffectsVolume(c.given);
        unsigned int id = audio->playEffect("coin.mp3", true, c.given, c.given, c.given);

        // Engine and backend must agree: a clamped value that stayed in the engine alone would not
        // be heard.
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.volume);
        EXPECT_EQ(headless->getMusicVolume(), c.volume);
        EXPECT_EQ(audio->getEffectsVolume(), c.volume);
        EXPECT_EQ(headless->getEffectsVolume(), c.volume);
        // Looping effects of earlier cases are still listed, so the entry is found by id.
        const auto& effect = headless->getLoopingEffects().at(id);
        EXPECT_EQ(effect.pan, c.pan);
        EXPECT_EQ(effect.gain, c.gain);
        EXPECT_EQ(effect.pitch, c.pitch);
    }
}

TEST_F(SimpleAudioEngineTest, a_new_backend_starts_with_the_volumes_already_set) {
    // As at launch: stored switches silence the sounds before a device opens.
    audio->setBackgroundMusicVolume(0);
    audio->setEffectsVolume(0.25f);
    auto next = std::make_unique<HeadlessAudioBackend>();
    // The fixture's own pointer still names the backend that is replaced below, so the new one is
    // read through this pointer.
    HeadlessAudioBackend* nextHeadless = next.get();

    audio->useBackend(std::move(next));

    EXPECT_EQ(audio->getBackend(), nextHeadless);
    EXPECT_EQ(nextHeadless->getMusicVolume(), 0.0f);
    EXPECT_EQ(nextHeadless->getEffectsVolume(), 0.25f);
    // Passing null does not leave the engine without a backend: it makes a headless one, which
    // receives the stored volumes like any other.
    audio->useBackend(nullptr);
    auto* fallback = dynamic_cast<HeadlessAudioBackend*>(audio->getBackend());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getEffectsVolume(), 0.25f);
}

TEST_F(SimpleAudioEngineTest, the_call_log_keeps_only_the_latest_calls) {
    // Five calls more than the log holds push out tick0 to tick4, leaving tick5 as the oldest. The
    // spaces in the search below make it match the whole name within the logged line.
    for (size_t i = 0; i < HeadlessAudioBackend::CALL_LOG_SIZE + 5; ++i) {
        audio->playEffect("tick" + std::to_string(i) + ".mp3");
    }
    ASSERT_EQ(headless->getCalls().size(), HeadlessAudioBackend::CALL_LOG_SIZE);
    EXPECT_NE(headless->getCalls().front().find(" tick5.mp3 "), std::string::npos);
    EXPECT_TRUE(headless->getLoopingEffects().empty());
}

} // namespace
