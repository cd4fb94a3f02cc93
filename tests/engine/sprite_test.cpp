/*
 * Checks which picture a sprite shows, what size, quad and name follow from it, and which children
 * a batch node accepts. Without a resolver a name is looked up as a texture first and as a sprite
 * frame second; an installed resolver settles the kind of source instead. The texture cache
 * belongs to the Director, and the frame cache and the resolver are global too, so the fixture
 * registers two textures before a test and drops all three afterwards. Created objects are held by
 * the autorelease pool at first, so a test that runs a frame must retain what it uses later.
 */
#include "engine/nodes/PlaceholderArt.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::Vec2;

// The raw _sheet pointer is not retained by the fixture. It stays valid because the texture cache
// holds the texture, until a test empties that cache.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        _sheet = Texture2D::create("sheet.png", Size(512, 512));
        textures()->addTexture("bg.jpg", Texture2D::create("bg.jpg", Size(1280, 720)));
        textures()->addTexture("sheet.png", _sheet);
    }
    // All of this state outlives a single test. The resolver goes too because a test may install a
    // lambda that refers to its own local variables, which are gone by now.
    void TearDown() override {
        Sprite::setPictureNameResolver(nullptr);
        SpriteFrameCache::destroyInstance();
        Director::destroyInstance();
    }
    // Asks the Director on each call instead of storing the cache, since TearDown destroys the
    // Director and the next test gets a new one.
    static engine::TextureCache* textures() { return Director::getInstance()->getTextureCache(); }

    Texture2D* _sheet = nullptr;
};

// The content size is the picture's original size, while the quad is the part of it that is really
// drawn, in coordinates that start at the bottom left of the original.
TEST_F(SpriteTest, content_size_and_quad_come_from_the_frame) {
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
        bool flipX;
        Rect quad;
    };
    // The quad is the trimmed rect centred in the original size and then moved by the offset. For
    // the trimmed case x is (100 - 80) / 2 + 10 = 20 and y is (50 - 40) / 2 - 5 = 0. Flipping
    // mirrors the quad inside the original width, so x becomes 100 - 20 - 80 = 0.
    const Case cases[] = {
        {"untrimmed", Rect(10, 20, 100, 50), false, Vec2(0, 0), Size(100, 50), false, Rect(0, 0, 100, 50)},
        // The picture lost 20 columns on the left and 10 rows on top.
        {"trimmed", Rect(0, 0, 80, 40), false, Vec2(10, -5), Size(100, 50), false, Rect(20, 0, 80, 40)},
        {"trimmed and flipped", Rect(0, 0, 80, 40), false, Vec2(10, -5), Size(100, 50), true, Rect(0, 0, 80, 40)},
        // Stored turned in the sheet; shown upright at its own size.
        {"rotated", Rect(300, 0, 60, 120), true, Vec2(0, 0), Size(60, 120), false, Rect(0, 0, 60, 120)},
    };
    for (const Case& c : cases) {
        SpriteFrame* frame = SpriteFrame::create(_sheet, c.rect, c.rotated, c.offset, c.original);
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        ASSERT_NE(sprite, nullptr) << c.name;
        // Set after the frame, so the quad has to be worked out again, while content size and
        // texture rect must stay as they were.
        sprite->setFlippedX(c.flipX);
        EXPECT_EQ(sprite->getContentSize(), c.original) << c.name;
        EXPECT_EQ(sprite->getTextureRect(), c.rect) << c.name;
        EXPECT_EQ(sprite->isTextureRectRotated(), c.rotated) << c.name;
        EXPECT_EQ(sprite->getQuadRect(), c.quad) << c.name;
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE) << c.name;
        EXPECT_TRUE(sprite->isFrameDisplayed(frame)) << c.name;
    }
}

TEST_F(SpriteTest, a_name_is_a_texture_first_then_a_frame_and_otherwise_no_sprite) {
    // This name exists as a frame but not as a texture, so creating a sprite from it has to reach
    // the second lookup.
    SpriteFrameCache::getInstance()->addSpriteFrames(
        "games.plist", {{"s_wild.png", SpriteFrame::create(_sheet, Rect(0, 0, 253, 220))}});

    Sprite* loose = Sprite::create("bg.jpg");
    EXPECT_EQ(loose->getTexture(), textures()->getTextureForKey("bg.jpg"));
    EXPECT_EQ(loose->getContentSize(), Size(1280, 720));
    // A sprite made from a whole texture has no frame, which is how the two sources can be told
    // apart.
    EXPECT_EQ(loose->getSpriteFrame(), nullptr);

    Sprite* framed = Sprite::create("s_wild.png");
    EXPECT_EQ(framed->getTexture(), _sheet);
    EXPECT_EQ(framed->getContentSize(), Size(253, 220));
    EXPECT_NE(framed->getSpriteFrame(), nullptr);

    // Found nowhere: no sprite, and one log line saying what is missing.
    const std::function<Sprite*()> missingMakers[] = {
        [] { return Sprite::create("s_none.png"); },
        [] { return Sprite::createWithSpriteFrameName("s_none.png"); },
        // A frame name is not looked up as a texture.
        [] { return Sprite::createWithSpriteFrameName("bg.jpg"); },
    };
    // The makers are stored as functions so that each runs inside its own capture; a direct call
    // in the table would log before capturing starts.
    for (const auto& make : missingMakers) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(make(), nullptr);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        // Counting newlines pins exactly one message per failure, so a lookup that fails in both
        // caches must not report twice.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    }
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

// The developer's setting for screens whose art does not exist yet.
// It has a size, so a button made of it can be laid out and touched.
TEST_F(SpriteTest, with_placeholder_art_a_missing_picture_makes_a_sized_sprite_that_keeps_its_name) {
    engine::setPlaceholderArt(true);
    for (Sprite* missing : {Sprite::create("s_none.png"), Sprite::createWithSpriteFrameName("s_none.png")}) {
        ASSERT_NE(missing, nullptr);
        EXPECT_TRUE(missing->isPictureMissing());
        EXPECT_EQ(missing->getPictureName(), "s_none.png");
        EXPECT_EQ(missing->getContentSize(), Size(engine::PLACEHOLDER_ART_SIDE, engine::PLACEHOLDER_ART_SIDE));
    }
    // TearDown does not reset this switch, so it is turned off here. The same name then gives null
    // again, which shows that the earlier placeholder was not stored under it.
    engine::setPlaceholderArt(false);
    EXPECT_EQ(Sprite::create("s_none.png"), nullptr);
}

TEST_F(SpriteTest, re_picturing_replaces_the_whole_display) {
    // Rotated, trimmed and offset at once, so that anything left over from this frame shows up in
    // the checks after the picture changes.
    SpriteFrame* trimmed = SpriteFrame::create(_sheet, Rect(0, 0, 80, 40), true, Vec2(10, -5), Size(100, 50));
    SpriteFrameCache::getInstance()->addSpriteFrame(trimmed, "trimmed.png");
    Sprite* sprite = Sprite::create("trimmed.png");

    // Replacing the picture by name must reset the rect, the rotation, the trim offset and the
    // frame together; a leftover offset would move the quad away from the origin.
    sprite->setTexture("bg.jpg");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 1280, 720));
    EXPECT_FALSE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getQuadRect(), Rect(0, 0, 1280, 720));
    EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
    EXPECT_EQ(sprite->getPictureName(), "bg.jpg");

    sprite->setSpriteFrame("trimmed.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    // Choosing a rect by hand detaches the frame but keeps its texture, and the rect's size
    // becomes the content size.
    sprite->setTextureRect(Rect(0, 0, 32, 32));
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_EQ(sprite->getTexture(), _sheet);

    // Unlike creation, a failed change leaves the sprite in place, marked as missing and carrying
    // the name that was asked for.
    sprite->setSpriteFrame("gone.png");
    EXPECT_TRUE(sprite->isPictureMissing());
    EXPECT_EQ(sprite->getPictureName(), "gone.png");
    // A texture given to a sprite showing nothing is shown whole.
    sprite->setTexture(_sheet);
    // The full 512 x 512 shows that the 32 x 32 rect set earlier is not reused.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 512, 512));
}

TEST_F(SpriteTest, a_texture_removed_from_the_cache_stays_valid_for_its_sprites) {
    Sprite* sprite = Sprite::create("bg.jpg");
    // This frame never enters the frame cache, so once the pool is emptied the sprite is its only
    // holder.
    Sprite* framed = Sprite::createWithSpriteFrame(SpriteFrame::create(_sheet, Rect(0, 0, 8, 8)));
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("sheet.png");
    // Without these retains the three nodes themselves would be freed by the frame run below.
    sprite->retain();
    framed->retain();
    batch->retain();
    textures()->removeAllTextures();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    // Frees everything only the pool still held.
    Director::getInstance()->mainLoop(1.0f / 60);
    // ASan reports a use after free here if the sprites did not hold their textures.
    EXPECT_EQ(sprite->getTexture()->getKey(), "bg.jpg");
    // Follows the whole chain: the sprite keeps the frame alive and the frame keeps the texture
    // alive.
    EXPECT_EQ(framed->getSpriteFrame()->getTexture()->getKey(), "sheet.png");
    EXPECT_EQ(batch->getTexture()->getKey(), "sheet.png");
    sprite->release();
    framed->release();
    batch->release();
}

// Created by name, a batch node exists even if nothing is found and remembers the name; created
// from a null texture, it gives null.
TEST_F(SpriteTest, a_batch_node_without_its_texture_keeps_the_name) {
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("coin_kelvo.png");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), nullptr);
    EXPECT_EQ(batch->getPictureName(), "coin_kelvo.png");
    EXPECT_EQ(engine::SpriteBatchNode::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, a_batch_node_takes_only_sprites_of_its_own_texture) {
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(_sheet, Rect(0, 0, 16, 16)), "coin_0.png");
    struct Case {
        const char* name;
        // Typed as the base node so that a child that is not a sprite fits in the same table.
        engine::Node* child;
        bool taken;
    };
    const Case cases[] = {
        {"a frame of the sheet", Sprite::create("coin_0.png"), true},
        {"the whole sheet", Sprite::createWithTexture(_sheet), true},
        {"a sprite of another texture", Sprite::create("bg.jpg"), false},
        {"a sprite without a texture", Sprite::create(), false},
        {"a node that is not a sprite", engine::Node::create(), false},
    };
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("sheet.png");
    for (const Case& c : cases) {
        ASSERT_NE(c.child, nullptr) << c.name;
        ::testing::internal::CaptureStderr();
        batch->addChild(c.child, 0, 7);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        // A refused child must end up without this parent, so the comparison has to equal the
        // expected outcome in both directions.
        EXPECT_EQ(c.child->getParent() == batch, c.taken) << c.name;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), c.taken ? 0 : 1) << c.name << ": " << logged;
    }
    // Only the first two cases are taken, so refused children must not be counted either.
    EXPECT_EQ(batch->getChildrenCount(), 2u);
}

// With a resolver installed, its answer replaces the usual order of lookup, with no second try in
// the other cache.
TEST_F(SpriteTest, an_installed_resolver_decides_between_file_and_frame) {
    // "bg.jpg" is also a frame name and "sheet.png" a cached texture: only the rule decides.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(_sheet, Rect(0, 0, 64, 32)), "bg.jpg");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(_sheet, Rect(0, 0, 16, 16)), "s_bar.png");
    std::vector<std::string> asked;
    // The lambda holds a reference to a local vector, so it has to be uninstalled before this test
    // returns.
    Sprite::setPictureNameResolver([&asked](const std::string& name) {
        asked.push_back(name);
        return name == "bg.jpg" ? Sprite::PictureSource::FILE : Sprite::PictureSource::SPRITE_FRAME;
    });
    struct Case {
        const char* name;
        Size shown;
        bool missing;
        bool framed;
    };
    // "sheet.png" is sent to the frames, where no such name exists, so it counts as missing
    // although a texture with that key is cached.
    const Case cases[] = {
        {"bg.jpg", Size(1280, 720), false, false},
        {"s_bar.png", Size(16, 16), false, true},
        {"sheet.png", Size::ZERO, true, false},
    };
    for (const Case& c : cases) {
        Sprite* created = Sprite::create(c.name);
        // A sprite that exists keeps a missing picture's name; none is made for one.
        EXPECT_EQ(created == nullptr, c.missing) << c.name;
        // Starts out showing a frame, so for "bg.jpg" the check also proves that setTexture drops
        // the old frame.
        Sprite* retextured = Sprite::create("s_bar.png");
        retextured->setTexture(std::string(c.name));
        for (Sprite* sprite : {created, retextured}) {
            // Creation gave null for the missing name, so only the retextured sprite is left to
            // check.
            if (!sprite) {
                continue;
            }
            EXPECT_EQ(sprite->getContentSize(), c.shown) << c.name;
            EXPECT_EQ(sprite->isPictureMissing(), c.missing) << c.name;
            EXPECT_EQ(sprite->getSpriteFrame() != nullptr, c.framed) << c.name;
            EXPECT_EQ(sprite->getPictureName(), c.name);
        }
    }
    // One question per naming: each case asks for the created sprite, for "s_bar.png" and for the
    // setTexture call, so three cases make nine entries.
    EXPECT_EQ(asked, (std::vector<std::string>{"bg.jpg", "s_bar.png", "bg.jpg", "s_bar.png", "s_bar.png", "s_bar.png",
                                               "sheet.png", "s_bar.png", "sheet.png"}));

    // Without the resolver "sheet.png" is found as a texture again, and the list stays at nine
    // entries.
    Sprite::setPictureNameResolver(nullptr);
    EXPECT_FALSE(Sprite::create("sheet.png")->isPictureMissing());
    EXPECT_EQ(asked.size(), 9u);
}

} // namespace
