/*
 * Checks how SpriteFrameCache keeps frames by name, which sheet each frame belongs to, and how
 * SpriteFrame holds on to its texture. Frames can be added as part of a named sheet or loose;
 * removing a sheet goes by the latest owner of each name. Objects are reference counted and made
 * into an autorelease pool, so lifetimes depend on the pool, the cache and explicit retains
 * together.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // Destroying the shared cache gives the next test an empty one. It runs before the fixture's
    // members, the pool among them, are destroyed.
    void TearDown() override { SpriteFrameCache::destroyInstance(); }

    SpriteFrame* frame() { return SpriteFrame::create(_texture, Rect(0, 0, 10, 10)); }

    // Declared first so that it exists when the texture below is created, as members are
    // initialized in order of declaration.
    engine::AutoreleasePool _pool;
    engine::Texture2D* _texture = engine::Texture2D::create("sheet.png", Size(256, 256));
    SpriteFrameCache* _cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, a_clone_shares_the_texture_and_copies_every_field) {
    // Every field differs from its default, so one that clone() forgot would show.
    SpriteFrame* original = SpriteFrame::create(_texture, Rect(4, 8, 30, 20), true, Vec2(1, -2), Size(34, 26));
    SpriteFrame* copy = original->clone();
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->getTexture(), _texture);
    EXPECT_FLOAT_EQ(copy->getRect().origin.y, 8);
    EXPECT_FLOAT_EQ(copy->getRect().size.width, 30);
    EXPECT_TRUE(copy->isRotated());
    EXPECT_FLOAT_EQ(copy->getOffset().y, -2);
    EXPECT_FLOAT_EQ(copy->getOriginalSize().width, 34);
    // A frame cannot be made without a texture; the result is null.
    EXPECT_EQ(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1)), nullptr);
}

TEST_F(SpriteFrameCacheTest, removing_a_sheet_removes_only_the_frames_that_still_belong_to_it) {
    _cache->addSpriteFrames("games.plist", {{"card1.png", frame()}, {"card2.png", frame()}});
    _cache->addSpriteFrames("lobby.plist", {{"coin.png", frame()}});
    // Added again from another sheet: now that sheet's frame.
    SpriteFrame* moved = frame();
    // A second call for the same sheet adds to it: coin.png stays. card2.png now leads to the new
    // frame and belongs to lobby.plist, so removing games.plist must pass it by.
    _cache->addSpriteFrames("lobby.plist", {{"card2.png", moved}});
    _cache->addSpriteFrame(frame(), "loose.png");
    EXPECT_TRUE(_cache->isSpriteFramesFileLoaded("games.plist"));

    _cache->removeSpriteFramesFromFile("games.plist");
    EXPECT_FALSE(_cache->isSpriteFramesFileLoaded("games.plist"));
    EXPECT_EQ(_cache->findSpriteFrame("card1.png"), nullptr);
    EXPECT_EQ(_cache->findSpriteFrame("card2.png"), moved);
    EXPECT_NE(_cache->findSpriteFrame("coin.png"), nullptr);
    EXPECT_NE(_cache->findSpriteFrame("loose.png"), nullptr);

    _cache->removeSpriteFramesFromFile("lobby.plist");
    EXPECT_EQ(_cache->findSpriteFrame("card2.png"), nullptr);
    EXPECT_NE(_cache->findSpriteFrame("loose.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, a_frame_removed_by_name_leaves_its_sheet_and_the_lookup_gives_null) {
    _cache->addSpriteFrames("games.plist", {{"card1.png", frame()}, {"card2.png", frame()}});
    // Also takes the name off the sheet's list; otherwise removing games.plist would later take
    // the loose frame that reuses it.
    _cache->removeSpriteFrameByName("card1.png");
    EXPECT_EQ(_cache->getSpriteFrameByName("card1.png"), nullptr);

    // Re-adding it loose must not let the sheet's removal take it.
    SpriteFrame* loose = frame();
    _cache->addSpriteFrame(loose, "card1.png");
    _cache->removeSpriteFramesFromFile("games.plist");
    EXPECT_EQ(_cache->getSpriteFrameByName("card1.png"), loose);
    EXPECT_EQ(_cache->findSpriteFrame("card2.png"), nullptr);

    // A null frame is ignored, and clearing the cache takes loose frames as well as those of
    // sheets.
    _cache->addSpriteFrame(nullptr, "none.png");
    _cache->removeSpriteFrames();
    EXPECT_EQ(_cache->findSpriteFrame("card1.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, a_frame_keeps_its_texture_after_the_cache_lets_it_go) {
    SpriteFrame* held = frame();
    // This reference keeps the frame alive once the pool and the cache have dropped theirs; the
    // release at the end balances it.
    held->retain();
    _cache->addSpriteFrame(held, "held.png");
    // Drops the pool's references to both frame and texture. From here on the texture lives only
    // through the frame.
    _pool.clear();
    _cache->removeSpriteFrames();
    // ASan reports a use after free here if the frame did not hold the texture.
    EXPECT_EQ(held->getTexture()->getKey(), "sheet.png");
    held->release();
}

} // namespace
