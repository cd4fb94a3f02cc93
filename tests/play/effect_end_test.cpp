/*
 * Checks the helpers that report the end of an effect exactly once, whether or not there is art to
 * play. endOnLaterFrame puts a callback off to the next frame and ties it to a host node.
 * endAfterFirstRound waits for an armature's first movement to finish and falls back to a later
 * frame when nothing plays. The fixture counts frames, and each callback notes the frame it ran
 * on, so one string shows both the time and the number of calls.
 */
#include "ReelFixture.h"

#include "engine/armature/Armature.h"
#include "play/EffectArt.h"
#include "play/EffectEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::MovementEventType;

class EffectEndTest : public ReelFixture {
protected:
    void SetUp() override {
        ReelFixture::SetUp();
        host = engine::Node::create();
        scene->addChild(host);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The count goes up before the step, so a callback in the first step is noted as frame
            // 1, and 0 would mean that it ran before any frame.
            ++frame;
            stepFrame();
        }
    }
    std::function<void()> noting(const std::string& what) {
        return [this, what] { ends.push_back(std::to_string(frame) + " " + what); };
    }
    // An armature of the test's folder, playing `movement`, in the scene.
    engine::Armature* playing(const std::string& movement, bool loop) {
        writeArmature("effect", loop, {"grow", "stand"});
        // Each case writes the same file name with another loop setting. Unless the loaded data is
        // dropped first, a later case could play the earlier one.
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo("effect.ExportJson");
        engine::Armature* armature = slots_kelvo::loadArmature("effect.ExportJson", "effect");
        scene->addChild(armature);
        armature->getAnimation()->play(movement);
        return armature;
    }

    engine::Node* host = nullptr;
    int frame = 0;
    std::vector<std::string> ends;
};

TEST_F(EffectEndTest, an_end_asked_for_runs_on_the_next_frame_once_each) {
    slots_kelvo::endOnLaterFrame(host, noting("first"));
    slots_kelvo::endOnLaterFrame(host, noting("second"));
    EXPECT_TRUE(ends.empty()) << "ran inside the call that asked";
    frames(3);
    // Three frames have passed but each end appears once, in the order asked for, so a callback
    // neither repeats nor displaces another.
    EXPECT_EQ(ends, (std::vector<std::string>{"1 first", "1 second"}));
}

TEST_F(EffectEndTest, an_end_whose_host_has_gone_never_runs) {
    slots_kelvo::endOnLaterFrame(host, noting("end"));
    // The host is removed before any frame is stepped, so the pending end has to go with it.
    host->removeFromParentAndCleanup(true);
    frames(3);
    EXPECT_TRUE(ends.empty());
}

struct RoundCase {
    const char* name;
    // The movement played ("none": an armature that plays nothing) and its loop setting.
    const char* movement;
    bool loop;
    bool withArmature;
    // The frame of the end; the growths take 0.25 s.
    const char* end;
};

TEST_F(EffectEndTest, the_end_comes_once_when_the_first_round_ends_or_on_a_later_frame_without_art) {
    // Steps run at 60 a second, so a growth of 0.25 s ends on frame 15. With nothing to play the
    // end comes on frame 1.
    const RoundCase cases[] = {
        {"played once", "grow", false, true, "15 end"},
        {"looping", "grow", true, true, "15 end"},
        {"a movement the armature lacks", "none", false, true, "1 end"},
        {"no armature", "grow", false, false, "1 end"},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        ends.clear();
        frame = 0;
        engine::Armature* armature = c.withArmature ? playing(c.movement, c.loop) : nullptr;
        // The handler keeps a reference to this list, which lives for one round of the loop. That
        // is why the armature leaves the scene at the end of the round.
        std::vector<std::string> events;
        slots_kelvo::endAfterFirstRound(armature, host, noting("end"),
                                        [&events](engine::Armature* played, MovementEventType type,
                                                  const std::string& movement) {
                                            events.push_back(movement + " " + std::to_string(static_cast<int>(type)));
                                            // Every round end plays the next movement, which ends again.
                                            if (type != MovementEventType::START) {
                                                // Starting another movement inside the handler
                                                // brings more round ends, and these must reach the
                                                // handler without running the end again.
                                                played->getAnimation()->play("stand");
                                            }
                                        });
        EXPECT_TRUE(ends.empty());
        frames(60);
        EXPECT_EQ(ends, std::vector<std::string>{c.end});
        if (c.withArmature && std::string(c.movement) != "none") {
            // Four events are a start and an end for "grow" and the same for "stand".
            ASSERT_GE(events.size(), 4u) << "the later rounds reached the handler";
            EXPECT_EQ(events[0], "grow 0");
        }
        if (armature) {
            armature->removeFromParent();
        }
    }
}

} // namespace
