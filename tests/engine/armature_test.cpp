/*
 * Runs armatures through the real Director loop, one fixed-length frame at a time, and checks when
 * movement and frame events arrive, how bones are posed and blended, and how export files are
 * loaded, refused and unloaded. The usual path is addHero() to load and attach the fixture
 * skeleton, play() to choose a movement, listen() to record events, and step() to advance time.
 * Recorded events carry the value of _step, so a test that starts a second measurement resets
 * _step and _raised together or counts on from where it stood.
 */
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::Armature;
using engine::ArmatureDataManager;
using engine::Bone;
using engine::Director;
using engine::MovementEventType;

// The fixture export runs at 16 frames a second: one step is one frame.
constexpr float kFrame = 1.0f / 16;

// A movement event together with the step that raised it, so that a whole run can be compared as
// one vector.
struct Raised {
    MovementEventType type;
    std::string movement;
    int step;
    bool operator==(const Raised& other) const {
        return type == other.type && movement == other.movement && step == other.step;
    }
};

std::ostream& operator<<(std::ostream& out, const Raised& raised) {
    // The table is indexed by the enumerator's number, so its order has to match the values of
    // MovementEventType. GoogleTest uses this operator to print events when a comparison fails.
    static const char* names[] = {"START", "COMPLETE", "LOOP_COMPLETE"};
    return out << names[static_cast<int>(raised.type)] << " " << raised.movement << " @" << raised.step;
}

class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath(std::string(KELVO_FIXTURES_DIR) + "/media/");
        engine::FileUtils::getInstance()->addSearchPath(_folder.path());
        _scene = engine::Scene::create();
        Director::getInstance()->runWithScene(_scene);
        // A frame of zero length gives the director one pass over the new scene without advancing
        // time, so the first step() of a test is the first to move an animation.
        Director::getInstance()->mainLoop(0);
    }
    // These singletons outlive a test, so loaded armatures, cached sprite frames and search paths
    // would otherwise reach the next one. The test that expects a zero content size, for example,
    // depends on no earlier test having left the hero's pictures in the frame cache.
    void TearDown() override {
        ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        Director::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // May be called repeatedly within a test: adding a file that is already loaded also returns
    // true. The result is null when the armature can't be created, so callers assert on it before
    // use.
    Armature* addHero() {
        EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("hero.ExportJson"));
        Armature* hero = Armature::create("hero");
        if (hero) {
            _scene->addChild(hero);
        }
        return hero;
    }
    void listen(Armature* armature) {
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& movement) {
                _raised.push_back({type, movement, _step});
            });
    }
    void step(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the frame runs, so an event raised inside mainLoop carries the
            // 1-based number of its own frame.
            ++_step;
            Director::getInstance()->mainLoop(dt);
        }
    }
    void writeFile(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test asks the manager to read it. The folder is on the search path, so
        // tests load the file by its bare name.
        std::ofstream(_folder.path() + name) << text;
    }

    TempFolder _folder;
    engine::Scene* _scene = nullptr;
    std::vector<Raised> _raised;
    // Frames run since the test began or since it last set this back to 0. Tests reset it to
    // express expected steps relative to a fresh play().
    int _step = 0;
};

TEST_F(ArmatureTest, movement_events_follow_the_frame_count_and_the_loop_argument) {
    using T = MovementEventType;
    // The loop argument overrides the movement's own setting unless it is -1: 0 plays once and 1
    // repeats. That is why "walk" ends at step 8 with 0, while "wave", which normally plays once,
    // comes round every 4 steps with 1.
    struct Case {
        const char* movement;
        int loop;
        std::vector<Raised> expected;
    };
    const Case cases[] = {
        // "wave" is 4 frames and plays once by its own setting; "walk" is 8 and loops.
        {"wave", -1, {{T::START, "wave", 1}, {T::COMPLETE, "wave", 4}}},
        {"walk", -1,
         {{T::START, "walk", 1}, {T::LOOP_COMPLETE, "walk", 8}, {T::LOOP_COMPLETE, "walk", 16},
          {T::LOOP_COMPLETE, "walk", 24}}},
        {"walk", 0, {{T::START, "walk", 1}, {T::COMPLETE, "walk", 8}}},
        {"wave", 1,
         {{T::START, "wave", 1}, {T::LOOP_COMPLETE, "wave", 4}, {T::LOOP_COMPLETE, "wave", 8},
          {T::LOOP_COMPLETE, "wave", 12}, {T::LOOP_COMPLETE, "wave", 16}, {T::LOOP_COMPLETE, "wave", 20},
          {T::LOOP_COMPLETE, "wave", 24}}},
    };
    for (const Case& c : cases) {
        Armature* hero = addHero();
        ASSERT_NE(hero, nullptr);
        _raised.clear();
        _step = 0;
        hero->getAnimation()->play(c.movement, -1, c.loop);
        // Listening only after play() still catches START, because that event is raised by the
        // first step and not inside play().
        listen(hero);
        step(24);
        EXPECT_EQ(_raised, c.expected) << c.movement << " loop " << c.loop;
        // After 24 steps only a repeating movement is still playing, and its last event is
        // LOOP_COMPLETE. The last expected event therefore also tells which playing state to
        // expect.
        EXPECT_EQ(hero->getAnimation()->isPlaying(), c.expected.back().type == T::LOOP_COMPLETE) << c.movement;
        // The movement's name stays readable after it has completed.
        EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), c.movement);
        hero->removeFromParent();
    }
}

TEST_F(ArmatureTest, frame_events_name_the_bone_and_come_once_per_round) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    struct Seen {
        std::string bone;
        std::string event;
        int origin;
        int current;
        int step;
    };
    std::vector<Seen> seen;
    hero->getAnimation()->setFrameEventCallFunc([&](Bone* bone, const std::string& event, int origin, int current) {
        seen.push_back({bone->getBoneName(), event, origin, current, _step});
    });
    hero->getAnimation()->play("wave", -1, 1);
    // Twelve steps are three rounds of the 4-frame movement, which loop argument 1 keeps
    // repeating.
    step(12);
    // Key frame 2 is passed during the third step of each 4-frame round.
    ASSERT_EQ(seen.size(), 3u);
    for (size_t round = 0; round < seen.size(); ++round) {
        EXPECT_EQ(seen[round].bone, "arm");
        EXPECT_EQ(seen[round].event, "hit");
        // The origin is the index of the key frame that carries the event, and the current value
        // is the frame the animation has reached. Step 2 only arrives at key frame 2; step 3 moves
        // past it, which raises the event with 2 and 3.
        EXPECT_EQ(seen[round].origin, 2);
        EXPECT_EQ(seen[round].current, 3);
        // Gives steps 3, 7 and 11. A wrap that lost or repeated a frame would shift the later
        // rounds.
        EXPECT_EQ(seen[round].step, 3 + 4 * static_cast<int>(round));
    }
}

TEST_F(ArmatureTest, key_frames_tween_hold_and_switch_displays) {
    // The frames are registered under the picture names that the hero's displays refer to, before
    // the armature is created. Their rectangle doesn't matter here, as only names and poses are
    // checked.
    engine::Texture2D* sheet = engine::Texture2D::create("hero0.png", engine::Size(128, 128));
    for (const char* name : {"hero_body.png", "hero_arm.png", "hero_arm_up.png"}) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 10, 30)), name);
    }
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    Bone* body = hero->getBone("body");
    Bone* arm = hero->getBone("arm");
    ASSERT_TRUE(body && arm);

    hero->getAnimation()->play("walk");
    // An expected pose at a step counted from the start of "walk". The body moves 16 / 8 = 2
    // points a frame, so step 6 gives 12. The arm is then halfway from 90 to 0, at 45. Step 9 is
    // frame 1 of the second round, so the body is back at 2.
    struct Pose {
        int step;
        float bodyX;
        float armRotation;
    };
    // Body runs 0 -> 16 over 8 frames; the arm holds 0 until frame 4, then tweens 90 -> 0.
    const Pose walk[] = {{2, 4, 0}, {4, 8, 90}, {6, 12, 45}, {9, 2, 0}};
    for (const Pose& p : walk) {
        // Pose steps are absolute, so only the difference is run: going from the pose at 4 to the
        // one at 6 takes two frames. The table has to stay in ascending order, since a negative
        // count would run nothing.
        step(p.step - _step);
        EXPECT_FLOAT_EQ(body->getPositionX(), p.bodyX) << "step " << p.step;
        EXPECT_FLOAT_EQ(arm->getRotation(), p.armRotation) << "step " << p.step;
        // A bone's setup pose is where its key frames start from.
        EXPECT_FLOAT_EQ(arm->getPositionX(), 30) << "step " << p.step;
    }

    // A blend of 0 frames switches at once. The body drops its "walk" offset and the arm takes the
    // first display of "wave" on the very next step.
    hero->getAnimation()->play("wave", 0);
    _step = 0;
    step(1);
    EXPECT_EQ(arm->getDisplayName(), "hero_arm.png");
    EXPECT_FLOAT_EQ(body->getPositionX(), 0) << "a bone the movement leaves out stands in its setup pose";
    step(1);
    EXPECT_EQ(arm->getDisplayName(), "hero_arm_up.png");
    EXPECT_EQ(arm->getDisplay()->getPictureName(), "hero_arm_up.png");
    step(2);
    // Four steps after play() the 4-frame movement has completed, and the bone keeps the values of
    // its last frame instead of falling back to the setup pose.
    EXPECT_FLOAT_EQ(arm->getPositionY(), 20);
    EXPECT_EQ(arm->getOpacity(), 128);
    EXPECT_FALSE(hero->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, a_new_movement_blends_in_over_the_given_frames) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    Bone* body = hero->getBone("body");
    hero->getAnimation()->play("walk");
    step(4);
    ASSERT_FLOAT_EQ(body->getPositionX(), 8);
    // "wave" has no body track, so the body heads back to its setup x of 0.
    hero->getAnimation()->play("wave", 2);
    // Calling play() moves nothing by itself; the blend starts from the pose the body stands in.
    // Two frames take it from 8 to 0, so it is at 4 after the first and at 0 after the second.
    EXPECT_FLOAT_EQ(body->getPositionX(), 8);
    step(1);
    EXPECT_FLOAT_EQ(body->getPositionX(), 4);
    step(1);
    EXPECT_FLOAT_EQ(body->getPositionX(), 0);
}

TEST_F(ArmatureTest, speed_scale_and_frame_rate_set_the_pace) {
    // This export gives no frame rate, its bone has no displays, and its movement has no tracks.
    // The movement still lasts 6 frames and completes, so the duration alone sets the end.
    writeFile("slow.ExportJson", R"({"armatures": [{"name": "slow", "bones": [{"name": "b"}]}],
        "animations": [{"armature": "slow", "movements": [{"name": "m", "duration": 6}]}]})");
    struct Case {
        const char* file;
        const char* armature;
        const char* movement;
        float speed;
        float dt;
        // The duration divided by the frames advanced in one step, which are dt * frame rate *
        // speed. "walk" at double speed needs 8 / 2 = 4 steps, at half speed 8 / 0.5 = 16, and "m"
        // needs 6 / (0.125 * 24) = 2.
        int completeStep;
    };
    const Case cases[] = {
        {"hero.ExportJson", "hero", "walk", 2.0f, kFrame, 4},
        {"hero.ExportJson", "hero", "walk", 0.5f, kFrame, 16},
        // Without a frame rate key the export runs at 24 frames a second: 3 frames a step here.
        {"slow.ExportJson", "slow", "m", 1.0f, 0.125f, 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(c.file));
        Armature* armature = Armature::create(c.armature);
        ASSERT_NE(armature, nullptr);
        _scene->addChild(armature);
        _raised.clear();
        _step = 0;
        armature->getAnimation()->setSpeedScale(c.speed);
        armature->getAnimation()->play(c.movement, -1, 0);
        listen(armature);
        // Stops one step short of the end, so a movement that finishes early is caught here and
        // one that finishes late is caught after the next step.
        step(c.completeStep - 1, c.dt);
        EXPECT_EQ(_raised.size(), 1u) << c.file << " x" << c.speed << ": only START before the end";
        step(1, c.dt);
        ASSERT_EQ(_raised.size(), 2u) << c.file << " x" << c.speed;
        EXPECT_EQ(_raised.back(), (Raised{MovementEventType::COMPLETE, c.movement, c.completeStep}));
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTest, time_stands_still_while_the_node_or_the_animation_is_paused) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    Bone* body = hero->getBone("body");
    hero->getAnimation()->play("walk");
    step(2);
    // This pauses the node, and the later stretch pauses only its animation. The node is resumed
    // in between, so each pause has to hold the body at 4 by itself.
    hero->pause();
    step(5);
    EXPECT_FLOAT_EQ(body->getPositionX(), 4);
    hero->resume();
    hero->getAnimation()->pause();
    EXPECT_FALSE(hero->getAnimation()->isPlaying());
    step(5);
    EXPECT_FLOAT_EQ(body->getPositionX(), 4);
    hero->getAnimation()->resume();
    step(1);
    // Playback goes on from where it stopped. The ten paused steps are not made up for: the body
    // moves from frame 2 to frame 3, from x 4 to 6.
    EXPECT_FLOAT_EQ(body->getPositionX(), 6);
    // Out of the running scene nothing moves either.
    hero->retain();
    // Leaving the scene gives up the scene's reference, so the retain() above keeps the armature
    // alive until it is added again. Passing false takes the node out without cleanup, so it can
    // carry on when it returns.
    hero->removeFromParentAndCleanup(false);
    step(3);
    EXPECT_FLOAT_EQ(body->getPositionX(), 6);
    _scene->addChild(hero);
    // Balances the retain() above. It has to come after addChild(), when the scene holds its own
    // reference again.
    hero->release();
    step(1);
    EXPECT_FLOAT_EQ(body->getPositionX(), 8);
}

TEST_F(ArmatureTest, content_size_covers_the_bone_pictures_in_the_setup_pose) {
    // The sprite frames have to be known before the armature is created, because its size is
    // measured from the pictures of its bones.
    engine::Texture2D* sheet = engine::Texture2D::create("hero0.png", engine::Size(128, 128));
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 40, 60)), "hero_body.png");
    frames->addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(40, 0, 10, 30)), "hero_arm.png");
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    // Body (-20, -30, 40 x 60) around its origin; arm (25, -5, 10 x 30) at (30, 10) from the body.
    EXPECT_FLOAT_EQ(hero->getContentSize().width, 55);
    // The body spans x -20 to 20 and y -30 to 30; the arm spans x 25 to 35 and y -5 to 25.
    // Together they reach from -20 to 35, which is 55 wide, while the arm adds nothing to the
    // height of 60.
    EXPECT_FLOAT_EQ(hero->getContentSize().height, 60);
    // Standing by the skeleton's origin: placed at a point, the body is centred there.
    hero->setPosition(200, 100);
    const engine::Vec2 bodyInWorld = hero->getBone("body")->convertToWorldSpace(engine::Vec2::ZERO);
    EXPECT_FLOAT_EQ(bodyInWorld.x, 200);
    EXPECT_FLOAT_EQ(bodyInWorld.y, 100);
    // With the skeleton's origin on the position, the box runs from 180 to 235 and its middle is
    // at 207.5. The middle anchor shifts the box so that its centre falls on 200.
    hero->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    EXPECT_FLOAT_EQ(hero->getBoundingBox().getMidX(), 200);
}

TEST_F(ArmatureTest, an_armature_without_known_pictures_has_no_size) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getContentSize(), engine::Size::ZERO);
    // The display name comes from the armature data and not from the frame cache, so it is known
    // even when there is no picture to measure or draw.
    EXPECT_EQ(hero->getBone("arm")->getDisplayName(), "hero_arm.png");
}

TEST_F(ArmatureTest, a_movement_callback_may_play_again_or_remove_the_armature) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    // The callback changes the very animation that is calling it. "wave" completes in step 4 and
    // starts "walk" there, whose START follows in step 5 and whose eighth frame falls in step 12.
    hero->getAnimation()->setMovementEventCallFunc(
        [this](Armature* armature, MovementEventType type, const std::string& movement) {
            _raised.push_back({type, movement, _step});
            if (type == MovementEventType::COMPLETE && movement == "wave") {
                armature->getAnimation()->play("walk", -1, 0);
            } else if (type == MovementEventType::COMPLETE) {
                // Removal drops the scene's reference in the middle of an update, so the hero
                // pointer must not be used after step(20). The remaining eight steps must raise
                // nothing more.
                armature->removeFromParent();
            }
        });
    hero->getAnimation()->play("wave");
    step(20);
    using T = MovementEventType;
    const std::vector<Raised> expected = {
        {T::START, "wave", 1}, {T::COMPLETE, "wave", 4}, {T::START, "walk", 5}, {T::COMPLETE, "walk", 12}};
    EXPECT_EQ(_raised, expected);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, unknown_names_give_nothing_and_a_log_line) {
    EXPECT_EQ(Armature::create("hero"), nullptr) << "its file is not loaded yet";
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    hero->getAnimation()->play("walk");
    testing::internal::CaptureStderr();
    hero->getAnimation()->play("run");
    // Movements are numbered from 0 and the hero has two, with "wave" at 1, so 2 is the first
    // index past the end.
    hero->getAnimation()->playWithIndex(2);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("no movement 'run'"), std::string::npos) << logged;
    EXPECT_NE(logged.find("no movement number 2"), std::string::npos) << logged;
    // A failed request leaves the movement chosen before it in place.
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "walk");
    hero->getAnimation()->playWithIndex(1);
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "wave");
}

TEST_F(ArmatureTest, the_data_manager_loads_once_and_unloads_by_file) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    // Adding the same file again succeeds without reading its sheets in a second time: the list
    // still has one entry.
    EXPECT_TRUE(manager->addArmatureFileInfo("hero.ExportJson"));
    ASSERT_EQ(manager->getTextureSheets("hero.ExportJson").size(), 1u);
    EXPECT_EQ(manager->getTextureSheets("hero.ExportJson")[0].plist, "sheet_text_rects.plist");
    // The sheet's frames came into the cache with the file.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame("coin.png"), nullptr);
    EXPECT_NE(manager->getAnimationData("hero"), nullptr);

    manager->removeArmatureFileInfo("hero.ExportJson");
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager->getAnimationData("hero"), nullptr);
    EXPECT_FALSE(manager->isFileLoaded("hero.ExportJson"));
    // The armature on screen keeps its share of the data.
    listen(hero);
    hero->getAnimation()->play("wave");
    step(4);
    // START and COMPLETE both arrive, so "wave" can be chosen and played to its end even though
    // the manager no longer knows the file.
    EXPECT_EQ(_raised.size(), 2u);
}

TEST_F(ArmatureTest, a_bad_export_is_refused_whole_with_a_log_line) {
    // The base document that most cases alter in one place. It has one bone with one display and a
    // movement of 4 frames, so display index 3 and key frame 9 are out of range, whereas key frame
    // 0 is fine.
    const std::string good = R"({"armatures": [{"name": "bad", "bones": [{"name": "b", "displays": ["b.png"]}]}],
        "animations": [{"armature": "bad", "movements": [{"name": "m", "duration": 4,
        "bones": [{"bone": "b", "frames": [{"index": 0}]}]}]}]})";
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        // Only the first match is replaced. If a pattern is not in the base document, find() gives
        // npos and replace() throws std::out_of_range, so an edit to the base can't silently turn
        // a case into the unaltered document.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "not valid JSON"},
        {"not an object", "[1, 2]", "not an object"},
        {"no armature list", R"({"animations": []})", "no \"armatures\""},
        {"bone without name", replaced(R"("name": "b")", R"("nom": "b")"), "no \"name\""},
        {"unknown parent", replaced(R"("name": "b")", R"("name": "b", "parent": "x")"), "unknown parent"},
        {"own ancestor", replaced(R"("name": "b")", R"("name": "b", "parent": "b")"), "its own ancestor"},
        {"track of an unknown bone", replaced(R"("bone": "b")", R"("bone": "c")"), "no such bone"},
        {"key frame after the end", replaced(R"("index": 0)", R"("index": 9)"), "outside 0..4"},
        {"unknown display", replaced(R"("index": 0)", R"("index": 0, "display": 3)"), "display index 3"},
        {"movement without frames count", replaced(R"("duration": 4,)", ""), "no \"duration\""},
        {"animation of an unknown armature", replaced(R"("armature": "bad")", R"("armature": "odd")"),
         "no armature of that name"},
        {"text for a number", replaced(R"("duration": 4)", R"("duration": "4")"), "not a whole number"},
    };
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    writeFile("good.ExportJson", good);
    // Shows that a refusal below comes from the alteration and not from the base document.
    ASSERT_TRUE(manager->addArmatureFileInfo("good.ExportJson")) << "the base document is sound";
    // The base document also defines an armature called "bad". If it stayed loaded, the null
    // checks on that name in the loop would fail.
    manager->removeArmatureFileInfo("good.ExportJson");
    for (const Case& c : cases) {
        // The same file name is reused for each case. That works because a refused file is not
        // marked as loaded, so the next call reads the new text.
        writeFile("bad.ExportJson", c.text);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager->addArmatureFileInfo("bad.ExportJson")) << c.name;
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("bad.ExportJson"), std::string::npos) << c.name << ": " << logged;
        EXPECT_NE(logged.find(c.logged), std::string::npos) << c.name << ": " << logged;
        // Holds even where the fault is in the animations and the armature part is well formed:
        // nothing of a refused file is kept.
        EXPECT_EQ(manager->getArmatureData("bad"), nullptr) << c.name;
        EXPECT_FALSE(manager->isFileLoaded("bad.ExportJson")) << c.name;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager->addArmatureFileInfo("missing.ExportJson"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.ExportJson"), std::string::npos);
}

TEST_F(ArmatureTest, asynchronous_loads_complete_in_order_on_the_engine_thread) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    const std::thread::id engineThread = std::this_thread::get_id();
    struct Done {
        std::string file;
        float percent;
        bool onEngineThread;
        bool heroKnown;
    };
    std::vector<Done> done;
    for (const char* file : {"hero.ExportJson", "missing.ExportJson"}) {
        // The callback runs in a later frame, when the loop variable is gone, so it carries its
        // own copy of the file name. Its other captures refer to locals of the test body, which
        // outlive the wait below.
        manager->addArmatureFileInfoAsync(file, [&, file = std::string(file)](float percent) {
            done.push_back({file, percent, std::this_thread::get_id() == engineThread,
                            manager->getArmatureData("hero") != nullptr});
        });
    }
    EXPECT_TRUE(done.empty()) << "never completed inside the call";
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
    // Bounded wait for the worker; each frame runs the engine-thread queue.
    for (int frame = 0; frame < 5000 && done.size() < 2; ++frame) {
        step(1);
        // Gives the worker time between frames. With at most 5000 rounds of at least a
        // millisecond, a lost callback ends in a failed assertion instead of a hang.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].file, "hero.ExportJson");
    // The argument is the share of requested files that are finished: 1 of 2, then 2 of 2. The
    // missing file counts too, so a failed load still brings the progress to 1.
    EXPECT_FLOAT_EQ(done[0].percent, 0.5f);
    EXPECT_TRUE(done[0].heroKnown) << "the data is in when the callback runs";
    EXPECT_EQ(done[1].file, "missing.ExportJson");
    EXPECT_FLOAT_EQ(done[1].percent, 1.0f);
    EXPECT_TRUE(done[0].onEngineThread && done[1].onEngineThread);
    EXPECT_NE(Armature::create("hero"), nullptr);
}

TEST_F(ArmatureTest, a_pending_asynchronous_load_is_dropped_with_the_manager) {
    bool called = false;
    ArmatureDataManager::getInstance()->addArmatureFileInfoAsync("hero.ExportJson", [&](float) { called = true; });
    // Gives the worker time to read the file, so that its completion may already be waiting for
    // the engine thread when the manager is destroyed. The steps afterwards would run it if it
    // were not dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ArmatureDataManager::destroyInstance();
    step(2);
    EXPECT_FALSE(called);
}

} // namespace
