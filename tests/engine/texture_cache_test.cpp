/*
 * Checks how the texture cache stores, replaces and drops textures, mostly by watching reference
 * counts. A new texture is held once by the fixture's pool, and the cache adds its own hold when
 * the texture is stored.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;
using engine::Texture2D;
using engine::TextureCache;

class TextureCacheTest : public ::testing::Test {
protected:
    Texture2D* texture(const char* key) { return Texture2D::create(key, Size(64, 32)); }

    // Declared before the cache and so destroyed after it, which lets the cache give up its
    // textures while the pool still holds the ones not yet cleared.
    engine::AutoreleasePool _pool;
    TextureCache _cache;
};

TEST_F(TextureCacheTest, a_texture_keeps_its_key_and_sizes) {
    // 200 x 100 pixels are shown at 100 x 50, so the two sizes must be kept apart.
    Texture2D* dense = Texture2D::create("bg.jpg", Size(200, 100), Size(100, 50));
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(dense->getKey(), "bg.jpg");
    EXPECT_FLOAT_EQ(dense->getPixelSize().width, 200);
    EXPECT_FLOAT_EQ(dense->getContentSize().height, 50);
    EXPECT_FALSE(dense->getPixels());
    EXPECT_EQ(Texture2D::create("bad.png", Size(-1, 4)), nullptr);
}

TEST_F(TextureCacheTest, added_textures_are_found_by_key_and_a_key_added_again_is_replaced) {
    Texture2D* first = texture("a.png");
    Texture2D* second = texture("a.png");
    _cache.addTexture("a.png", first);
    EXPECT_EQ(_cache.getTextureForKey("a.png"), first);
    // One reference belongs to the pool and one to the cache.
    EXPECT_EQ(first->getReferenceCount(), 2u);

    _cache.addTexture("a.png", second);
    EXPECT_EQ(_cache.getTextureForKey("a.png"), second);
    // Replacing drops the cache's hold on the old texture; the pool's hold keeps it readable here.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(_cache.getTextureForKey("b.png"), nullptr);

    // A null texture is not stored, so the count stays at the one entry for "a.png".
    _cache.addTexture("b.png", nullptr);
    EXPECT_EQ(_cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, removal_by_texture_drops_every_key_it_is_stored_under) {
    Texture2D* shared = texture("a.png");
    _cache.addTexture("a.png", shared);
    _cache.addTexture("alias.png", shared);
    _cache.addTexture("b.png", texture("b.png"));

    _cache.removeTexture(shared);
    EXPECT_EQ(_cache.getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(_cache.getTextureForKey("alias.png"), nullptr);
    EXPECT_NE(_cache.getTextureForKey("b.png"), nullptr);

    _cache.removeTextureForKey("b.png");
    EXPECT_EQ(_cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, removing_unused_textures_keeps_those_held_elsewhere) {
    Texture2D* held = texture("held.png");
    held->retain();
    Texture2D* aliased = texture("aliased.png");
    _cache.addTexture("held.png", held);
    _cache.addTexture("aliased.png", aliased);
    _cache.addTexture("alias.png", aliased);
    // Drops the pool's references, which would otherwise make all three entries look used.
    _pool.clear();

    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getTextureForKey("held.png"), held);
    // The cache alone holds this texture, so being stored under two keys must not count as use
    // elsewhere.
    EXPECT_EQ(_cache.getTextureForKey("aliased.png"), nullptr);
    EXPECT_EQ(_cache.getTextureForKey("alias.png"), nullptr);

    _cache.removeAllTextures();
    // What remains is the reference taken by retain above, which the test has to give back itself.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
}

} // namespace
