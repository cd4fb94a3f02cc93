/*
 * Drives particle systems frame by frame through the Director and checks what can be read back:
 * settings, particle counts, positions, sizes and colours. The fixture seeds the random source and
 * puts a scene on the Director; several tests change a copy of the spark.plist settings, build a
 * system from it, add it to the scene and advance it in 0.25 s frames. Director, FileUtils and the
 * random source are shared by the process, so TearDown resets them after each test.
 */
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Director;
using engine::ParticleConfig;
using engine::ParticleSystemQuad;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

// Exact in binary, so emission counts do not hang on rounding.
constexpr float kStep = 0.25f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a fixed seed the random spread of the particles repeats from run to run; TearDown
        // goes back to the system source so that the seed does not reach other tests.
        engine::useSeededRandom(7);
        engine::FileUtils::getInstance()->addSearchPath(std::string(KELVO_FIXTURES_DIR) + "/media/");
        _scene = engine::Scene::create();
        Director::getInstance()->runWithScene(_scene);
        // One frame of zero length runs the Director with the scene before a test starts, without
        // using up any time.
        Director::getInstance()->mainLoop(0);
    }
    void TearDown() override {
        Director::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::useSystemRandom();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance()->mainLoop(kStep);
        }
    }
    // The fixture's settings: 10 particles a second, each living 1 s, at most 10 alive.
    static ParticleConfig spark() {
        return ParticleConfig::fromValueMap(
            engine::FileUtils::getInstance()->getValueMapFromFile("spark.plist"), "spark.plist");
    }

    engine::Scene* _scene = nullptr;
};

TEST_F(ParticleSystemTest, reads_the_settings_of_a_particle_plist) {
    auto* textures = Director::getInstance()->getTextureCache();
    // The texture is put in the cache under the name the plist uses, so create() can find it
    // there; the pointer comparison below holds only if it was not built anew.
    textures->addTexture("spark.png", engine::Texture2D::create("spark.png", engine::Size(16, 16)));
    ParticleSystemQuad* system = ParticleSystemQuad::create("spark.plist");
    ASSERT_NE(system, nullptr);
    const ParticleConfig& config = system->getConfig();
    EXPECT_EQ(config.maxParticles, 10);
    EXPECT_EQ(system->getDuration(), ParticleConfig::DURATION_FOREVER);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10);
    EXPECT_EQ(config.mode, ParticleConfig::EmitterMode::GRAVITY);
    EXPECT_EQ(config.gravity, Vec2(0, -20));
    EXPECT_FLOAT_EQ(config.endColor.g, 0.2f);
    EXPECT_EQ(system->getBlendFunc(), (engine::BlendFunc{770, 1}));
    EXPECT_EQ(system->getTexture(), textures->getTextureForKey("spark.png"));
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, a_picture_not_cached_yet_is_loaded_from_its_file) {
    TempFolder folder;
    ASSERT_TRUE(picture_files::writeFile(folder.path() + "spark.png",
                                        picture_files::encodePng(8, 4, picture_files::patternRgba(8, 4))));
    engine::FileUtils::getInstance()->addSearchPath(folder.path(), true);
    ParticleSystemQuad* system = ParticleSystemQuad::create("spark.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture(), Director::getInstance()->getTextureCache()->getTextureForKey("spark.png"));
    EXPECT_EQ(system->getTexture()->getContentSize().width, 8);
}

TEST_F(ParticleSystemTest, a_missing_plist_makes_no_system) {
    testing::internal::CaptureStderr();
    // create() reports failure by returning null and logging the file name; stderr is captured
    // around the call to read that line.
    EXPECT_EQ(ParticleSystemQuad::create("nothing.plist"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing.plist"), std::string::npos);
}

TEST_F(ParticleSystemTest, particle_count_follows_rate_life_cap_and_duration) {
    struct Case {
        const char* name;
        float duration;
        // Live particles after each 0.25 s step.
        std::vector<size_t> counts;
        bool finished;
    };
    // Each step is due 2.5 particles and the half left over carries on, so batches are 2, 3, 2, 3
    // and the counts 2, 5, 7, 10. A batch does not age in the step that emits it and dies four
    // steps later: in the timed case that gives 10 - 2 = 8, 8 - 3 = 5, 5 - 2 = 3, 3 - 3 = 0.
    const Case cases[] = {
        // 2.5 particles a step, capped at 10; each lives four steps.
        {"forever", ParticleConfig::DURATION_FOREVER, {2, 5, 7, 10, 10, 10, 10, 10, 10, 10}, false},
        // Emits for 1 s, then the last ones die out four steps later.
        {"one second", 1.0f, {2, 5, 7, 10, 8, 5, 3, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        ParticleConfig config = spark();
        config.duration = c.duration;
        ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config);
        ASSERT_NE(system, nullptr);
        _scene->addChild(system);
        std::vector<size_t> counts;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            step(1);
            counts.push_back(system->getParticleCount());
        }
        EXPECT_EQ(counts, c.counts) << c.name;
        EXPECT_EQ(system->isFinished(), c.finished) << c.name;
        EXPECT_EQ(system->getParent(), _scene) << c.name << ": stays without auto-remove";
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, stop_lets_particles_die_out_and_reset_starts_over) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(spark());
    _scene->addChild(system);
    step(4);
    system->stopSystem();
    step(1);
    // Four steps gave 10; the batch of 2 from the first step has now died, and nothing new was
    // emitted.
    EXPECT_EQ(system->getParticleCount(), 8u);
    step(3);
    EXPECT_TRUE(system->isFinished());
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    step(1);
    EXPECT_EQ(system->getParticleCount(), 2u);
    step(3);
    system->resetSystem();
    // The reset alone empties the system: no step runs between it and this check.
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, auto_remove_takes_a_finished_system_off_its_parent) {
    ParticleConfig config = spark();
    config.duration = 0.5f;
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config);
    system->setAutoRemoveOnFinish(true);
    _scene->addChild(system);
    // Emits for two steps; the last particles die four steps after.
    step(5);
    // The batches of 2 and 3 came in steps 1 and 2, so after step 5 the 3 are still alive; they
    // die in step 6, and the system leaves the scene in that same frame.
    EXPECT_EQ(_scene->getChildrenCount(), 1u);
    step(1);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    step(2);
}

TEST_F(ParticleSystemTest, position_type_decides_what_the_particles_follow) {
    using Type = ParticleSystemQuad::PositionType;
    struct Case {
        Type type;
        // World x of a particle emitted with the system at x 20, after the
        // parent moved by 50 and the system by 100 inside it.
        float worldX;
    };
    // FREE particles stay where they were emitted, at 20. RELATIVE ones keep their place in the
    // parent and take its move: 20 + 50 = 70. GROUPED ones go with the system, now at 120 in a
    // parent at 50: 170.
    const Case cases[] = {{Type::FREE, 20}, {Type::RELATIVE, 70}, {Type::GROUPED, 170}};
    for (const Case& c : cases) {
        ParticleConfig config = spark();
        // With no speed, gravity or spread, a particle has no motion of its own, so a change in
        // its world position comes from the system or the parent.
        config.speed = config.speedVar = 0;
        config.gravity = Vec2::ZERO;
        config.sourcePositionVar = Vec2::ZERO;
        engine::Node* holder = engine::Node::create();
        _scene->addChild(holder);
        ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config);
        system->setPositionType(c.type);
        system->setPosition(20, 0);
        holder->addChild(system);
        step(1);
        // Stops before the moves, so the check sees only the 2 particles emitted at the old place.
        system->stopSystem();
        holder->setPosition(50, 0);
        system->setPosition(120, 0);
        step(1);
        ASSERT_EQ(system->getParticleCount(), 2u);
        for (const engine::Particle& particle : system->getParticles()) {
            // getParticlePosition() gives a point in the system's own space, whatever the position
            // type, so one conversion fits the three cases.
            const Vec2 world = system->convertToWorldSpace(system->getParticlePosition(particle));
            EXPECT_FLOAT_EQ(world.x, c.worldX) << static_cast<int>(c.type);
            EXPECT_FLOAT_EQ(world.y, 0) << static_cast<int>(c.type);
        }
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, free_particles_draw_a_trail_behind_a_moving_system) {
    ParticleConfig config = spark();
    config.speed = config.speedVar = 0;
    config.gravity = Vec2::ZERO;
    config.sourcePositionVar = Vec2::ZERO;
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config);
    _scene->addChild(system);
    for (int i = 0; i < 3; ++i) {
        // Set before the step, so the batch of that step starts here; batches of 2, 3 and 2 give
        // the two, three and two equal values below, oldest first.
        system->setPosition(100.0f * static_cast<float>(i), 0);
        step(1);
    }
    // Emitted at x 0, 100 and 200 while the system kept emitting.
    std::vector<float> worldX;
    for (const engine::Particle& particle : system->getParticles()) {
        worldX.push_back(system->convertToWorldSpace(system->getParticlePosition(particle)).x);
    }
    EXPECT_EQ(worldX, (std::vector<float>{0, 0, 100, 100, 100, 200, 200}));
}

TEST_F(ParticleSystemTest, gravity_and_radius_modes_move_particles_their_way) {
    ParticleConfig falling = spark();
    falling.speed = falling.speedVar = 0;
    falling.sourcePositionVar = Vec2::ZERO;
    ParticleConfig circling = falling;
    circling.mode = ParticleConfig::EmitterMode::RADIUS;
    // Life and cap are doubled together: 20 particles over 2 s is still 10 a second, so the first
    // step emits 2 here as well.
    circling.life = 2;
    circling.maxParticles = 20;
    circling.angleVar = 0;
    circling.startRadius = 100;
    circling.endRadius = 20;
    circling.rotatePerSecond = 90;

    ParticleSystemQuad* gravity = ParticleSystemQuad::createWithConfig(falling);
    ParticleSystemQuad* radius = ParticleSystemQuad::createWithConfig(circling);
    _scene->addChild(gravity);
    _scene->addChild(radius);
    step(1);
    gravity->stopSystem();
    radius->stopSystem();
    step(2);
    ASSERT_EQ(gravity->getParticleCount(), 2u);
    for (const engine::Particle& particle : gravity->getParticles()) {
        const Vec2 at = gravity->getParticlePosition(particle);
        EXPECT_FLOAT_EQ(at.x, 0);
        EXPECT_LT(at.y, 0) << "falls under gravity (0, -20)";
    }
    // The gravity checks had to come first: these steps complete the 1 s life of its particles.
    step(2);
    // Half its 2 s life later: halfway from radius 100 to 20, turned 90 degrees on from 90.
    ASSERT_EQ(radius->getParticleCount(), 2u);
    for (const engine::Particle& particle : radius->getParticles()) {
        const Vec2 at = radius->getParticlePosition(particle);
        // Halfway, the radius is 100 + (20 - 100) / 2 = 60, and at 90 + 90 = 180 degrees the point
        // is (-60, 0).
        EXPECT_NEAR(at.length(), 60, 1e-3f);
        EXPECT_NEAR(at.x, -60, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, sizes_and_colours_run_from_start_to_finish) {
    ParticleConfig config = spark();
    config.angleVar = config.speedVar = 0;
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config);
    _scene->addChild(system);
    step(1);
    system->stopSystem();
    step(2);
    // Half of the 1 s life: size 8 -> 2, green 0.8 -> 0.2, alpha 1 -> 0.
    const engine::Particle& particle = system->getParticles().front();
    EXPECT_FLOAT_EQ(particle.size, 5);
    EXPECT_NEAR(particle.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, the_same_seed_gives_the_same_particles) {
    auto positionsAfterASecond = [this]() {
        // Seeding inside the lambda restarts the random sequence for each run; seeding once
        // outside would let the second run go on where the first ended.
        engine::useSeededRandom(42);
        ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(spark());
        _scene->addChild(system);
        step(4);
        std::vector<float> values;
        for (const engine::Particle& particle : system->getParticles()) {
            // x and y alternate, so entries 0 and 2 compared at the end are the x of two different
            // particles.
            values.push_back(particle.position.x);
            values.push_back(particle.position.y);
        }
        // A system left in the scene would go on emitting and draw random numbers during the
        // second run, changing its result.
        system->removeFromParent();
        return values;
    };
    const std::vector<float> first = positionsAfterASecond();
    EXPECT_EQ(first, positionsAfterASecond());
    // The variances are in use: the particles spread out.
    EXPECT_NE(first[0], first[2]);
}

TEST_F(ParticleSystemTest, absurd_settings_are_clamped_with_a_log_line) {
    testing::internal::CaptureStderr();
    ParticleSystemQuad* system = ParticleSystemQuad::create("absurd.plist");
    // Read before the first assertion, so the capture ends even if create() returned null.
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_NE(system, nullptr);
    for (const char* key : {"maxParticles", "angle", "speed", "startParticleSize", "startColorRed", "emitterType"}) {
        EXPECT_NE(logged.find(std::string("absurd.plist: \"") + key + "\""), std::string::npos) << key << "\n"
                                                                                                << logged;
    }
    const ParticleConfig& config = system->getConfig();
    // Settings out of range are brought to a usable value rather than refused: the count goes to
    // the cap, the mode falls back to gravity, the size becomes 0 and the red part 1.
    EXPECT_EQ(config.maxParticles, ParticleConfig::MAX_PARTICLES_CAP);
    EXPECT_EQ(config.mode, ParticleConfig::EmitterMode::GRAVITY);
    EXPECT_EQ(config.startSize, 0);
    EXPECT_EQ(config.startColor.r, 1);
    _scene->addChild(system);
    step(8);
    EXPECT_EQ(system->getParticleCount(), static_cast<size_t>(ParticleConfig::MAX_PARTICLES_CAP));
    for (const engine::Particle& particle : system->getParticles()) {
        ASSERT_TRUE(std::isfinite(particle.position.x) && std::isfinite(particle.position.y));
    }

    struct Case {
        const char* key;
        Value value;
        int maxParticles;
        float life;
    };
    // A negative or non-finite number reads as 0, while the other setting keeps its value from the
    // base map.
    const Case cases[] = {
        {"maxParticles", Value(-50), 0, 1},
        {"maxParticles", Value(NAN), 0, 1},
        {"particleLifespan", Value(-3.0), 10, 0},
        {"particleLifespan", Value(INFINITY), 10, 0},
    };
    for (const Case& c : cases) {
        ValueMap map = {{"maxParticles", Value(10)}, {"particleLifespan", Value(1.0)}};
        map[c.key] = c.value;
        testing::internal::CaptureStderr();
        const ParticleConfig read = ParticleConfig::fromValueMap(map, "made.plist");
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.key), std::string::npos) << c.key;
        EXPECT_EQ(read.maxParticles, c.maxParticles) << c.key;
        EXPECT_EQ(read.life, c.life) << c.key;
    }
}

} // namespace
