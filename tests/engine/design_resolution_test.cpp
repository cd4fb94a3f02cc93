/*
 * Checks how a frame size, a design size and a policy together give the visible area and the
 * mapping between frame pixels and design points. A table drives the first test through the
 * policies, and the others cover later frame changes, refused sizes and the size of a new scene.
 * Frame points count y downwards and design points count it upwards, so each conversion flips y as
 * well as scaling.
 */
#include "engine/runtime/DesignResolution.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::DesignResolution;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

// One row of the table: the inputs, the visible area they must give, and a pair of points that
// must map to each other in both directions.
struct ResolutionCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size visibleSize;
    Vec2 visibleOrigin;
    // A frame pixel (y down) and where it lands in design coordinates.
    Vec2 framePoint;
    Vec2 designPoint;
};

// The tolerance allows for float error in the scale, and the text names the row that failed, since
// the rows share one loop.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

// Drawing maps design points back to the frame pixels input maps from.
TEST(DesignResolutionTest, visible_area_and_frame_points_follow_the_policy_both_ways) {
    // Worked rows: 4:3 at fixed height scales by 1536 / 1080, so the width is 2048 / 1.4222 =
    // 1440. No border takes the larger scale, 768 / 1080, and sees 1440 of 1920 points, so its
    // origin is at (1920 - 1440) / 2 = 240. Show all takes the smaller, 1024 / 1920, filling 576
    // of 768 pixels with bars of 96, so pixel row 672 is design y 0.
    const ResolutionCase cases[] = {
        {"fixed height, same aspect", {1280, 720}, {1920, 1080}, ResolutionPolicy::FIXED_HEIGHT, {1920, 1080}, {0, 0},
         {640, 360}, {960, 540}},
        {"fixed height, 4:3 narrows the width", {2048, 1536}, {1920, 1080}, ResolutionPolicy::FIXED_HEIGHT,
         {1440, 1080}, {0, 0}, {0, 0}, {0, 1080}},
        {"fixed height, wide screen", {2400, 1080}, {1920, 1080}, ResolutionPolicy::FIXED_HEIGHT, {2400, 1080}, {0, 0},
         {2400, 1080}, {2400, 0}},
        {"fixed width, 4:3 grows the height", {1024, 768}, {1920, 1080}, ResolutionPolicy::FIXED_WIDTH, {1920, 1440},
         {0, 0}, {512, 384}, {960, 720}},
        {"no border crops the sides", {1024, 768}, {1920, 1080}, ResolutionPolicy::NO_BORDER, {1440, 1080}, {240, 0},
         {0, 384}, {240, 540}},
        {"show all letterboxes", {1024, 768}, {1920, 1080}, ResolutionPolicy::SHOW_ALL, {1920, 1080}, {0, 0},
         {0, 672}, {0, 0}},
        {"exact fit stretches", {1000, 1000}, {2000, 500}, ResolutionPolicy::EXACT_FIT, {2000, 500}, {0, 0},
         {500, 0}, {1000, 500}},
    };
    for (const ResolutionCase& c : cases) {
        DesignResolution resolution;
        resolution.setFrameSize(c.frame.width, c.frame.height);
        resolution.setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        const Size visible = resolution.getVisibleSize();
        expectNear(Vec2(visible.width, visible.height), Vec2(c.visibleSize.width, c.visibleSize.height), c.name);
        expectNear(resolution.getVisibleOrigin(), c.visibleOrigin, c.name);
        expectNear(resolution.convertFramePointToDesign(c.framePoint), c.designPoint, c.name);
        expectNear(resolution.getDesignToFrameTransform().apply(c.designPoint), c.framePoint, c.name);
    }
}

TEST(DesignResolutionTest, frame_changes_reapply_the_policy_and_bad_sizes_are_refused) {
    DesignResolution resolution;
    EXPECT_EQ(resolution.getWinSize(), Size(1280, 720));
    resolution.setDesignResolutionSize(1920, 1080, ResolutionPolicy::FIXED_HEIGHT);
    // Each of these calls has a zero or negative side and must change nothing, so the size stays
    // at 1920 by 1080.
    resolution.setFrameSize(0, 600);
    resolution.setFrameSize(800, -1);
    resolution.setDesignResolutionSize(0, 1080, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(resolution.getWinSize(), Size(1920, 1080));
    // No policy is set again here: the stored one is applied to the new frame, giving 800 / (600 /
    // 1080) = 1440.
    resolution.setFrameSize(800, 600);
    EXPECT_NEAR(resolution.getWinSize().width, 1440, 1e-2f);
    EXPECT_NEAR(resolution.getWinSize().height, 1080, 1e-2f);
}

TEST(DesignResolutionTest, a_new_scene_covers_the_directors_visible_size) {
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(2048, 1536);
    director->setDesignResolutionSize(1920, 1080, ResolutionPolicy::FIXED_HEIGHT);
    engine::Scene* scene = engine::Scene::create();
    EXPECT_NEAR(scene->getContentSize().width, 1440, 1e-2f);
    // Fixed height keeps the design height as it is, so this can be compared exactly, while the
    // width comes out of a division.
    EXPECT_EQ(scene->getContentSize().height, 1080);
    // Anchor ignored: the scene's origin is the design origin.
    EXPECT_EQ(scene->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
    // There is no fixture here to do it, and a director left behind would carry these sizes into
    // later tests.
    engine::Director::destroyInstance();
}

} // namespace
