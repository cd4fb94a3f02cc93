/*
 * Checks the angle of the magic light and then the whole wild magic effect, frame by frame. A cast
 * posts MSG_SHOW_WILD_MAGIC with a SpinResult that names the cells. The scene answers with the
 * mascot's casting, a light to each cell and a burst on it, and posts two notifications that carry
 * the same result. The fixture writes these down with the number of the frame, so the tests can
 * compare their order and timing. The armature files have to be written before a scene is entered.
 */
#include "PlaySceneFixture.h"

#include "core/SpinResult.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScene;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SpinResult;

struct AngleCase {
    Vec2 from;
    Vec2 to;
    float degrees;
};

// The y axis points up and clockwise angles are positive, so a target to the lower right gives a
// positive value. From (100, 500) to (400, 200) the light goes 300 right and 300 down, which is
// 45, and 300 right with 100 up gives about -18.43. Straight left is expected as 180, not -180.
TEST(MagicLightAngleTest, turns_the_light_clockwise_toward_its_target) {
    const AngleCase cases[] = {
        {{100, 500}, {400, 200}, 45},   {{100, 500}, {400, 800}, -45},  {{400, 500}, {100, 800}, -135},
        {{400, 500}, {100, 200}, 135},  {{100, 500}, {400, 500}, 0},    {{400, 500}, {100, 500}, 180},
        {{100, 200}, {100, 800}, -90},  {{100, 800}, {100, 200}, 90},   {{0, 0}, {300, 100}, -18.434948f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(PlayScene::calculateMagicLightAngle(c.from, c.to), c.degrees, 1e-4)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

// A machine with a mascot, its casting, lights and bursts; the two
// notifications of the effect written down with their frame.
class WildMagicTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        writeArmature("selves", false, {"edle", "casting"});
        // The machine's resources hold the mascot before its scene is built.
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("selves.ExportJson"));
        writeArmature("magiclight");
        writeArmature("crazyfruitsmagicwild");
        writeArmature("magicwild");
        for (const char* name : {"MSG_ON_MAGICLIGHT_BOMB", "MSG_ON_WILD_ANIMATION_END"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                &watcher,
                [this, name](const engine::NotificationPayload& payload) {
                    // The payload is compared by address, so the text says "with the result" just
                    // when the very object that was cast comes back. The frame number in front is
                    // 0 for anything posted during the cast itself.
                    posted.push_back(std::to_string(frame) + " " + name +
                                     (payload.asObject() == result ? " with the result" : ""));
                },
                name);
        }
    }
    void TearDown() override {
        // The observers hold a pointer to this test, so they are removed before the rest is taken
        // down. The release gives up the reference that the fixture got when it created the
        // result.
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        result->release();
        PlaySceneFixture::TearDown();
    }
    void enterWith(const char* tag) {
        played = play(tag);
        ASSERT_NE(played, nullptr);
        audio()->clearCalls();
    }
    void cast(std::vector<int> cells) {
        result->magicWildCells = std::move(cells);
        engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_WILD_MAGIC", result);
    }
    void seconds(float time) {
        // Adding 0.5 rounds to the nearest frame, so a product that falls slightly short of a
        // whole number does not lose one. The counter goes up before the step, so a notification
        // bears the number of the frame that posted it.
        for (int i = static_cast<int>(time * 60 + 0.5f); i > 0; --i) {
            ++frame;
            stepFrame();
        }
    }
    std::vector<engine::Armature*> sceneArmatures(const std::string& name) const {
        std::vector<engine::Armature*> found;
        // Looks at the scene's direct children and keeps their order, which lets the tests match
        // the first light or burst with the first cell.
        for (engine::Node* child : played->getChildren()) {
            auto* armature = dynamic_cast<engine::Armature*>(child);
            if (armature && armature->getArmatureData().name == name) {
                found.push_back(armature);
            }
        }
        return found;
    }
    // The scene place of window cell `cell` (reel x 3 + row).
    static Vec2 cellPlace(int cell) {
        // The window is 1265 by 660, which makes five columns of 253 and three rows of 220,
        // counted from the top. Cell 4 is column 1, row 1, so it lies at (379, 330) from the
        // corner, and cell 7 at (632, 330). The whole-number division by 3 picks the column.
        const Vec2 corner = PlayScreenState::reelWindowOrigin - Vec2(1265.0f / 2, 660.0f / 2);
        return corner + Vec2(126 + 253.0f * (cell / 3), 550 - 220.0f * (cell % 3));
    }
    bool soundPlayed() const {
        for (const std::string& call : audio()->getCalls()) {
            if (call.find("wild_magic.mp3") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    PlayScene* played = nullptr;
    SpinResult* result = new SpinResult();
    std::vector<std::string> posted;
    int frame = 0;

private:
    // Serves just as the observer's identity, so that all of this test's observers can be removed
    // with one call.
    struct Watcher : engine::Ref {};
    Watcher watcher;
};

TEST_F(WildMagicTest, the_mascot_casts_and_each_light_bursts_on_its_cell) {
    enterWith("fruit");
    ASSERT_NE(played->mascot, nullptr);
    cast({4, 7});
    EXPECT_TRUE(soundPlayed());
    EXPECT_EQ(played->mascot->getLocalZOrder(), 5);
    EXPECT_EQ(played->mascot->getAnimation()->getCurrentMovementID(), "casting");
    // Half a second is enough for the casting to end. The mascot stands at 5 in front while it
    // casts and has to return to 3 and to its idle movement afterwards.
    seconds(0.5f);
    EXPECT_EQ(played->mascot->getLocalZOrder(), 3) << "back in its place once the casting is over";
    EXPECT_EQ(played->mascot->getAnimation()->getCurrentMovementID(), "edle");

    // Now 1.05 s after the cast, while the lights are still on their way. The next step goes to
    // 1.65 s, just after they leave and the bursts appear at 1.6 s.
    seconds(0.55f);
    const std::vector<engine::Armature*> lights = sceneArmatures("magiclight");
    ASSERT_EQ(lights.size(), 2u);
    // The light starts from a point half the mascot's width to the right of its position and its
    // full height above it.
    const Vec2 start = played->mascot->getPosition() +
                       Vec2(played->mascot->getContentSize().width / 2, played->mascot->getContentSize().height);
    EXPECT_NEAR(lights[0]->getRotation(), PlayScene::calculateMagicLightAngle(start, cellPlace(4)), 1e-4);
    seconds(0.6f);
    EXPECT_TRUE(sceneArmatures("magiclight").empty());
    const std::vector<engine::Armature*> bursts = sceneArmatures("crazyfruitsmagicwild");
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->getPosition(), cellPlace(4));
    EXPECT_EQ(bursts[1]->getPosition(), cellPlace(7));
    for (engine::Armature* burst : bursts) {
        EXPECT_EQ(burst->getLocalZOrder(), 14);
        EXPECT_EQ(burst->getTag(), 105);
    }
    EXPECT_TRUE(posted.empty());
    seconds(2.0f);
    // The wilds show 1.6 s after the lights left, 2.6 s after the cast (each
    // step starts on the frame after the one before), the end 0.8 s later.
    ASSERT_EQ(posted.size(), 2u);
    // stoi reads the leading frame number and stops at the space. The wilds are due at frame 156
    // with 5 frames to spare for the steps that each begin a frame late, and the end follows 48
    // frames later, give or take one.
    EXPECT_NEAR(std::stoi(posted[0]), 2.6 * 60, 5) << posted[0];
    EXPECT_NEAR(std::stoi(posted[1]) - std::stoi(posted[0]), 0.8 * 60, 1) << posted[1];
    EXPECT_NE(posted[0].find("MSG_ON_MAGICLIGHT_BOMB with the result"), std::string::npos);
    EXPECT_NE(posted[1].find("MSG_ON_WILD_ANIMATION_END with the result"), std::string::npos);
    EXPECT_TRUE(sceneArmatures("crazyfruitsmagicwild").empty());
}

struct CastCase {
    const char* name;
    const char* tag;
    bool wildSpellArmed;
    std::vector<int> cells;
    // The bursts and where they stand, and what is posted at once (frame 0) or later.
    const char* burst;
    std::vector<int> burstCells;
    std::vector<std::string> atOnce;
    // How many notifications come after the cast. Just their number is compared, since the test
    // above checks their timing.
    size_t later;
    bool casts;
};

// GoogleTest finds this by the type's namespace and prints the case's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const CastCase& c, std::ostream* out) {
    *out << c.name;
}

class WildMagicCastTest : public WildMagicTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(WildMagicCastTest, shows_and_posts_what_the_cast_asks) {
    const CastCase& c = GetParam();
    enterWith(c.tag);
    // The flag is set directly, without the button, because the effect depends on the flag alone
    // here.
    PlayScreenState::wildSpellArmed = c.wildSpellArmed;
    cast(c.cells);
    // No frame has been stepped yet, so the expected texts begin with 0.
    EXPECT_EQ(posted, c.atOnce);
    EXPECT_EQ(soundPlayed(), c.casts);
    // The bursts stand from 1.6 s to 3.4 s after the cast.
    seconds(2.0f);
    if (c.burst[0]) {
        const std::vector<engine::Armature*> bursts = sceneArmatures(c.burst);
        ASSERT_EQ(bursts.size(), c.burstCells.size());
        for (size_t i = 0; i < bursts.size(); ++i) {
            EXPECT_EQ(bursts[i]->getPosition(), cellPlace(c.burstCells[i]));
        }
    }
    // This makes 4 s in all, past the end at 3.4 s, so notifications that come later have arrived
    // by now.
    seconds(2.0f);
    EXPECT_EQ(posted.size(), c.atOnce.size() + c.later);
}

// The armed wild already covers cells 0 to 2. A cast on {0, 1, 2} therefore has nothing left to
// show and posts the end at once, while {1, 7} bursts on 7 alone. Without a mascot both
// notifications come at once, so whoever waits for them is not held up. The last argument turns
// the names into test names, so they may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casts, WildMagicCastTest,
    ::testing::Values(
        CastCase{"the_armed_big_wild_covers_every_cell", "fruit", true, {0, 1, 2}, "", {},
                 {"0 MSG_ON_WILD_ANIMATION_END with the result"}, 0, false},
        CastCase{"one_cell_beside_the_armed_big_wild", "forest", true, {1, 7}, "magicwild", {7}, {}, 2, true},
        CastCase{"no_cell_at_all", "forest", false, {}, "", {}, {"0 MSG_ON_WILD_ANIMATION_END with the result"}, 0,
                 false},
        CastCase{"no_mascot_to_cast", "ocean", false, {4, 7}, "", {},
                 {"0 MSG_ON_MAGICLIGHT_BOMB with the result", "0 MSG_ON_WILD_ANIMATION_END with the result"}, 0,
                 false}),
    [](const ::testing::TestParamInfo<CastCase>& info) { return std::string(info.param.name); });

} // namespace
