/*
 * Follows flights of coins and stars across the play screen, from the message or direct call that
 * starts them to the removal of their nodes. A flight adds two particle trails and four sprite
 * streams to its parent, which leave at staggered times, and when it ends it takes them away and
 * plays its arrival sound if it has one. The tests step time to moments between those events and
 * read positions, children and recorded sound calls. The order in which the nodes were added is
 * what tells them apart.
 */
#include "LineLayerFixture.h"

#include "app/ShellScreens.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "play/FrameNames.h"
#include "play/ParticleAnimationParams.h"
#include "play/PlayScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::ParticleAnimationParams;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SymbolLineLayer;

// The flights' trails and sheets in the test's folder and caches: both
// particle files, and the ten frames of each sheet on its texture.
class ParticleFlightTest : public LineLayerFixture {
protected:
    void SetUp() override {
        LineLayerFixture::SetUp();
        std::ifstream spark(std::string(KELVO_FIXTURES_DIR) + "/media/spark.plist");
        const std::string trail((std::istreambuf_iterator<char>(spark)), std::istreambuf_iterator<char>());
        for (const char* file : {"coin_particle_star.plist", "exp_jbtwlz.plist"}) {
            // One particle file serves under both names, since the tests look at where a trail is
            // and not at how it looks.
            std::ofstream(folder.path() + file) << trail;
        }
        addSheet("coin_kelvo.png", "coin_kelvo_000%02d.png");
        addSheet("exp_stars.png", "exp_star_000%02d.png");
        // These end points are static state that a flight without a record reads. They differ
        // between coins and stars, so a mix-up would show in the positions.
        PlayScreenState::coinFlyFrom = Vec2(300, 200);
        PlayScreenState::coinFlyTo = Vec2(1500, 1000);
        PlayScreenState::expFlyFrom = Vec2(900, 300);
        PlayScreenState::expFlyTo = Vec2(700, 1050);
    }
    static void addSheet(const char* texture, const char* pattern) {
        engine::Texture2D* sheet = engine::Texture2D::create(texture, engine::Size(640, 64));
        // Cached under its file name, which is also the name a flight's record gives as its sheet
        // texture.
        engine::Director::getInstance()->getTextureCache()->addTexture(texture, sheet);
        // Frames are numbered from 1 but laid out from 0: frame 1 starts at x = 0 and frame 10 at
        // 576, ending at the sheet's width of 640.
        for (int number = 1; number <= 10; ++number) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, number);
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(64.0f * (number - 1), 0, 64, 64)), name);
        }
    }
    // A coin flight into `parent` between two points, not started.
    static ParticleAnimationParams* coinFlight(engine::Node* parent) {
        // The points lie close together because the tests that use this record look at its parent,
        // sounds and lifetime, not at the path.
        ParticleAnimationParams* flight = ParticleAnimationParams::create();
        flight->from = Vec2(10, 10);
        flight->to = Vec2(20, 20);
        flight->particleFile = "coin_particle_star.plist";
        flight->firstFrame = "coin_kelvo_00001.png";
        flight->framePattern = "coin_kelvo_000%02d.png";
        flight->sheetTexture = "coin_kelvo.png";
        flight->arrivalSound = "coins_increase.mp3";
        flight->parent = parent;
        return flight;
    }
    // The children of `parent` that fly: trails and sprite batches, in the order they were added.
    static std::vector<engine::Node*> flying(engine::Node* parent) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren()) {
            // Other children are passed over, so a parent that already holds nodes of its own,
            // such as the reels, can be checked too. Callers index the result: 0 and 1 are the
            // trails, 2 to 5 the streams.
            if (dynamic_cast<engine::ParticleSystemQuad*>(child) || dynamic_cast<engine::SpriteBatchNode*>(child)) {
                found.push_back(child);
            }
        }
        return found;
    }
};

TEST_F(ParticleFlightTest, the_coins_leave_one_after_another_and_go_with_the_arrival_sound) {
    post("MSG_DO_COINS_ANIMATION");
    const std::vector<engine::Node*> nodes = flying(lines);
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_TRUE(played("coins_fly.mp3"));
    struct Element {
        // Names the element in a failure message.
        const char* name;
        // Seconds from the start of the flight until the element moves off.
        float leaves;
    };
    // In the order they are added: trail 1, trail 2, then the four sprite streams.
    const Element elements[] = {{"trail 1", 0},    {"trail 2", 0.2f},  {"stream 1", 0},
                                {"stream 2", 0.15f}, {"stream 3", 0.3f}, {"stream 4", 0.2f}};
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Before any time has passed all six stand at the start point, whatever their delay.
        EXPECT_EQ(nodes[i]->getLocalZOrder(), 14) << elements[i].name;
        EXPECT_EQ(nodes[i]->getPosition(), Vec2(300, 200)) << elements[i].name;
    }
    auto* stream = dynamic_cast<engine::Sprite*>(nodes[2]->getChildren().at(0));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->findSpriteFrame("coin_kelvo_00001.png"));

    // Who has left, in each gap between departures.
    const float checks[] = {0.1f, 0.18f, 0.25f, 0.35f};
    float now = 0;
    for (float at : checks) {
        // Steps only the difference to the last check, since the checks are counted from the
        // start: from 0.1 to 0.18 it is 0.08 s.
        seconds(at - now);
        now = at;
        for (size_t i = 0; i < nodes.size(); ++i) {
            // Each moment lies between two departures, so the strict comparison never meets an
            // element just leaving.
            const bool left = elements[i].leaves < at;
            EXPECT_EQ(nodes[i]->getPosition() != Vec2(300, 200), left) << elements[i].name << " at " << at;
        }
    }
    // Brings the clock to 1.35 s, when the latest starter has landed too but the flight has not
    // yet cleared up.
    seconds(1.35f - now);
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]->getPosition(), Vec2(1500, 1000)) << elements[i].name << " has arrived";
        EXPECT_EQ(nodes[i]->getParent(), lines);
    }
    // The sound belongs to the end of the flight and not to the first arrival, so it is still
    // missing while all six wait at the target.
    EXPECT_FALSE(played("coins_increase.mp3"));
    seconds(0.1f);
    EXPECT_TRUE(flying(lines).empty());
    // A single call for the whole flight, not one for each stream.
    EXPECT_EQ(callsOf("coins_increase.mp3"), std::vector<std::string>{"playEffect"});
}

TEST_F(ParticleFlightTest, the_stars_fly_to_the_bar_or_between_the_points_handed_in) {
    struct StarCase {
        const char* name;
        bool withRecord;
        Vec2 from;
        Vec2 to;
    };
    // Without a record the points are those set in SetUp; with one they are the record's own.
    const StarCase cases[] = {
        {"from the control bar's anchor", false, Vec2(900, 300), Vec2(700, 1050)},
        {"between the record's points", true, Vec2(120, 480), Vec2(640, 1000)},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture, so the first case's sounds would otherwise satisfy the
        // checks of the second.
        audio()->clearCalls();
        ParticleAnimationParams* given = ParticleAnimationParams::create();
        given->from = c.from;
        given->to = c.to;
        // Only the points of a record handed in count.
        given->sheetFile = "other.plist";
        // These values are decoys: a coin frame, a coin sound and another parent. If the star
        // flight took one of them over, the checks on the frame, the sound or the children of
        // `reels` below would fail.
        given->firstFrame = "coin_kelvo_00001.png";
        given->arrivalSound = "coins_increase.mp3";
        given->parent = reels;
        if (c.withRecord) {
            post("MSG_DO_EXP_ANIMATION", given);
        } else {
            post("MSG_DO_EXP_ANIMATION");
        }
        const std::vector<engine::Node*> nodes = flying(lines);
        ASSERT_EQ(nodes.size(), 6u);
        // The last stream is watched here. It leaves 0.2 s after the start, so it still stands at
        // the first point.
        EXPECT_EQ(nodes[5]->getPosition(), c.from);
        auto* star = dynamic_cast<engine::Sprite*>(nodes[5]->getChildren().at(0));
        EXPECT_EQ(star->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->findSpriteFrame("exp_star_00001.png"));
        // Past the last arrival but short of the clean-up, so the node is still there to be read.
        seconds(1.35f);
        EXPECT_EQ(nodes[5]->getPosition(), c.to);
        seconds(0.1f);
        EXPECT_TRUE(flying(lines).empty());
        EXPECT_TRUE(flying(reels).empty());
        EXPECT_TRUE(played("exp_fly.mp3"));
        EXPECT_FALSE(played("coins_increase.mp3")) << "the stars arrive without a sound";
    }
}

TEST_F(ParticleFlightTest, a_coin_flight_handed_in_flies_as_given_and_leaves_the_start_sound_to_its_sender) {
    // Sounds from the set-up must not count, as the test checks that one is absent.
    audio()->clearCalls();
    ParticleAnimationParams* given = coinFlight(reels);
    post("MSG_DO_COINS_ANIMATION", given);
    EXPECT_TRUE(flying(lines).empty()) << "into the record's own parent";
    const std::vector<engine::Node*> nodes = flying(reels);
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(nodes[2]->getPosition(), Vec2(10, 10));
    EXPECT_FALSE(played("coins_fly.mp3"));
    // The full length of a flight, clean-up and arrival sound included.
    seconds(1.45f);
    EXPECT_TRUE(flying(reels).empty());
    EXPECT_TRUE(played("coins_increase.mp3"));
}

TEST_F(ParticleFlightTest, the_coin_flight_the_play_screen_lends_other_screens_flies_coins_without_a_start_sound) {
    slots_kelvo::ShellScreens screens;
    slots_kelvo::installPlayScreen(screens);
    // The screen fills in this function on installation; it is checked before it is called.
    ASSERT_TRUE(screens.coinFlight);
    audio()->clearCalls();
    // The caller hands over only a parent and two points. Frames, trails and the arrival sound
    // have to come from the play screen, as the checks on the coin's frame and the sound confirm.
    screens.coinFlight(reels, Vec2(40, 50), Vec2(900, 1000));
    EXPECT_TRUE(flying(lines).empty()) << "into the parent given";
    const std::vector<engine::Node*> nodes = flying(reels);
    ASSERT_EQ(nodes.size(), 6u) << "two trails and four coin streams";
    auto* coin = dynamic_cast<engine::Sprite*>(nodes[2]->getChildren().at(0));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->findSpriteFrame("coin_kelvo_00001.png"));
    for (engine::Node* node : nodes) {
        EXPECT_EQ(node->getPosition(), Vec2(40, 50));
    }
    EXPECT_FALSE(played("coins_fly.mp3")) << "the start sound is the caller's";
    seconds(1.35f);
    for (engine::Node* node : nodes) {
        EXPECT_EQ(node->getPosition(), Vec2(900, 1000));
    }
    seconds(0.1f);
    EXPECT_TRUE(flying(reels).empty());
    EXPECT_EQ(callsOf("coins_increase.mp3"), std::vector<std::string>{"playEffect"});
}

TEST_F(ParticleFlightTest, each_of_two_overlapping_flights_takes_only_its_own_nodes_away) {
    post("MSG_DO_COINS_ANIMATION");
    const std::vector<engine::Node*> first = flying(lines);
    // The second flight starts while the first is under way, so for a time both have their nodes
    // in the same layer.
    seconds(0.5f);
    post("MSG_DO_COINS_ANIMATION");
    ASSERT_EQ(flying(lines).size(), 12u);
    // The first flight is now at 1.45 s and over, the second at 0.95 s and still flying.
    seconds(0.95f);
    const std::vector<engine::Node*> left = flying(lines);
    ASSERT_EQ(left.size(), 6u);
    for (engine::Node* node : left) {
        // The nodes in `first` may be destroyed by now. Their pointers are only compared, never
        // followed.
        EXPECT_EQ(std::find(first.begin(), first.end(), node), first.end());
    }
    // Takes the second flight to 1.45 s, its own end.
    seconds(0.5f);
    EXPECT_TRUE(flying(lines).empty());
    EXPECT_EQ(callsOf("coins_increase.mp3"), (std::vector<std::string>{"playEffect", "playEffect"}));
}

TEST_F(ParticleFlightTest, the_flight_lets_its_record_go_when_it_ends_or_its_parent_goes) {
    struct OwnerCase {
        const char* name;
        bool parentLeaves;
    };
    for (const OwnerCase& c : {OwnerCase{"the flight ends", false}, OwnerCase{"the parent goes first", true}}) {
        SCOPED_TRACE(c.name);
        engine::Node* parent = engine::Node::create();
        scene->addChild(parent);
        ParticleAnimationParams* flight = coinFlight(parent);
        // The test's own reference keeps the record alive, so its count can still be read after
        // the flight has let go.
        flight->retain();
        SymbolLineLayer::startParticleAnimation(flight);
        // A frame passes before the count is read, so that only lasting references are left in it.
        frames(1);
        EXPECT_EQ(flight->getReferenceCount(), 2u) << "the test's and the flight's";
        if (c.parentLeaves) {
            // Halfway through, the flight has not ended by itself, so the drop in the count can
            // only come from the parent leaving.
            seconds(0.5f);
            parent->removeFromParentAndCleanup(true);
        } else {
            seconds(1.5f);
            EXPECT_TRUE(flying(parent).empty());
        }
        EXPECT_EQ(flight->getReferenceCount(), 1u);
        // Gives back the reference taken above; it is the last one.
        flight->release();
    }
}

TEST_F(ParticleFlightTest, a_flight_whose_art_is_missing_still_ends_with_its_sound) {
    ParticleAnimationParams* flight = coinFlight(lines);
    // Neither this file nor the frames named below exist in the test's folder and caches, so no
    // trail and no stream can be built.
    flight->particleFile = "none.plist";
    flight->firstFrame = "none_00001.png";
    flight->framePattern = "none_000%02d.png";
    SymbolLineLayer::startParticleAnimation(flight);
    EXPECT_TRUE(flying(lines).empty());
    // The end of the flight is timed without the nodes: with none of them added, the sound still
    // comes after the usual time.
    seconds(1.5f);
    EXPECT_TRUE(played("coins_increase.mp3"));

    // Without a parent there is nowhere to fly: nothing happens.
    ParticleAnimationParams* nowhere = ParticleAnimationParams::create();
    // A different sound from the one that has just played, so its absence can still be checked.
    nowhere->arrivalSound = "exp_fly.mp3";
    SymbolLineLayer::startParticleAnimation(nowhere);
    // A null record is accepted and ignored as well.
    SymbolLineLayer::startParticleAnimation(nullptr);
    seconds(1.5f);
    EXPECT_FALSE(played("exp_fly.mp3"));
}

// frameName must fill in exactly one decimal field, with or without a width, and gives an empty
// name for other patterns. The width pads as printf does: %02d turns 1 into "01", while %3d turns
// 7 into two spaces and a 7. Refused are a pattern with no field, with a string field, with two
// fields, with a percent sign that no decimal conversion follows, and with a width too large for a
// 32-bit int.
TEST(FrameNamesTest, the_number_fills_the_patterns_one_decimal_field) {
    struct Name {
        const char* pattern;
        int number;
        const char* name;
    };
    const Name names[] = {
        {"coin_kelvo_000%02d.png", 1, "coin_kelvo_00001.png"},
        {"coin_kelvo_000%02d.png", 10, "coin_kelvo_00010.png"},
        {"star%d.png", 7, "star7.png"},
        {"star%3d.png", 7, "star  7.png"},
        {"no field.png", 1, ""},
        {"star%s.png", 1, ""},
        {"star%02d%d.png", 1, ""},
        {"star%.png", 1, ""},
        {"star%99999999999d.png", 1, ""},
    };
    for (const Name& n : names) {
        EXPECT_EQ(slots_kelvo::frameName(n.pattern, n.number), n.name) << n.pattern;
    }
}

} // namespace
