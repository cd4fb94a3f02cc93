/*
 * Loads sprite sheets from plist files through SpriteFrameCache and checks the frames, textures
 * and sprites that come out. The cache reads a sheet, gets its texture from the file it names or
 * from one given by the caller, and adds a frame for each readable entry. A sheet counts as loaded
 * only if that worked, so a failed one can be tried again. Fixture files come from the search
 * path, and the three shared objects behind this are destroyed after every test.
 */
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Director;
using engine::FileUtils;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->addSearchPath(KELVO_FIXTURES_DIR "/media/"); }
    // Frames go before the Director, through which the texture cache is reached. With all three
    // gone, the next test starts with no frames, textures or search paths left over.
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        Director::destroyInstance();
        FileUtils::destroyInstance();
    }
    // Asks for the instance on every use, so no test holds a pointer across destroyInstance().
    static SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }
    static engine::TextureCache* textures() { return Director::getInstance()->getTextureCache(); }
};

TEST_F(SpriteSheetTest, both_sheet_forms_give_the_same_plain_and_trimmed_rotated_frames) {
    // The two files describe the same frames in different plist layouts. Both passes use the same
    // frame names, so the removal at the end of each is needed for the second to prove anything.
    for (const char* sheet : {"sheet_text_rects.plist", "sheet_keyed_rects.plist"}) {
        SCOPED_TRACE(sheet);
        ASSERT_TRUE(frames()->addSpriteFramesWithFile(sheet));
        EXPECT_TRUE(frames()->isSpriteFramesFileLoaded(sheet));
        engine::Texture2D* texture = textures()->getTextureForKey("sheet.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_FLOAT_EQ(texture->getPixelSize().width, 64);

        SpriteFrame* coin = frames()->findSpriteFrame("coin.png");
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->getTexture(), texture);
        EXPECT_FALSE(coin->isRotated());
        EXPECT_FLOAT_EQ(coin->getRect().size.width, 20);
        EXPECT_FLOAT_EQ(coin->getOriginalSize().height, 20);

        SpriteFrame* wild = frames()->findSpriteFrame("wild.png");
        ASSERT_NE(wild, nullptr);
        EXPECT_TRUE(wild->isRotated());
        EXPECT_FLOAT_EQ(wild->getRect().origin.x, 20);
        // The image is 30 x 16, cut down from 34 x 24: 4 columns and 8 rows of empty border were
        // trimmed. The offset (1, -2) tells where the rest lies within the full size.
        EXPECT_FLOAT_EQ(wild->getRect().size.width, 30);
        EXPECT_FLOAT_EQ(wild->getRect().size.height, 16);
        EXPECT_FLOAT_EQ(wild->getOffset().x, 1);
        EXPECT_FLOAT_EQ(wild->getOffset().y, -2);
        EXPECT_FLOAT_EQ(wild->getOriginalSize().width, 34);
        EXPECT_FLOAT_EQ(wild->getOriginalSize().height, 24);
        // A sprite of a trimmed frame takes the untrimmed size.
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("wild.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, 34);

        frames()->removeSpriteFramesFromFile(sheet);
        EXPECT_EQ(frames()->findSpriteFrame("wild.png"), nullptr);
        EXPECT_FALSE(frames()->isSpriteFramesFileLoaded(sheet));
    }
}

TEST_F(SpriteSheetTest, a_given_texture_file_or_object_takes_the_place_of_the_named_one) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet_text_rects.plist", "digits_0.png"));
    EXPECT_EQ(frames()->findSpriteFrame("coin.png")->getTexture()->getKey(), "digits_0.png");
    // The given file replaces the sheet's own texture entirely, which is not even loaded.
    EXPECT_EQ(textures()->getTextureForKey("sheet.png"), nullptr);
    frames()->removeSpriteFrames();

    engine::Texture2D* own = engine::Texture2D::create("made.png", engine::Size(64, 64));
    // This sheet names a texture that does not exist, so it can load only because the caller's
    // texture makes that name irrelevant.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet_missing_texture.plist", own));
    EXPECT_EQ(frames()->findSpriteFrame("lost.png")->getTexture(), own);
    // The cast picks the overload that takes a texture, as a bare nullptr could also stand for a
    // file name. A null texture is refused.
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("sheet_text_rects.plist", static_cast<engine::Texture2D*>(nullptr)));
}

TEST_F(SpriteSheetTest, a_sheet_without_its_texture_or_file_adds_nothing_and_may_be_retried) {
    // Three ways to fail: the sheet's own texture is missing, the given texture file is missing,
    // and the sheet itself is missing.
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("sheet_missing_texture.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("sheet_text_rects.plist", "nowhere.png"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("no_such_sheet.plist"));
    EXPECT_EQ(frames()->findSpriteFrame("lost.png"), nullptr);
    EXPECT_EQ(frames()->findSpriteFrame("coin.png"), nullptr);
    EXPECT_FALSE(frames()->isSpriteFramesFileLoaded("sheet_missing_texture.plist"));
    EXPECT_FALSE(frames()->isSpriteFramesFileLoaded("sheet_text_rects.plist"));
    // The same sheet failed above with another texture. Had that attempt left a loaded mark or
    // half its frames, this one would not start afresh.
    EXPECT_TRUE(frames()->addSpriteFramesWithFile("sheet_text_rects.plist"));
}

TEST_F(SpriteSheetTest, frames_with_unreadable_geometry_are_left_out) {
    TempFolder folder;
    // Only good.png is well formed. The others have a letter for a number, a negative width, three
    // or five numbers instead of four, an offset with one number, no rectangle, or a string in
    // place of the dictionary.
    std::ofstream(folder.path() + "odd.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>good.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict>
    <key>letters.png</key><dict><key>frame</key><string>{{0,0},{w,8}}</string></dict>
    <key>negative.png</key><dict><key>frame</key><string>{{0,0},{-3,8}}</string></dict>
    <key>three.png</key><dict><key>frame</key><string>{{0,0},{8}}</string></dict>
    <key>five.png</key><dict><key>frame</key><string>{{0,0},{8,8,8}}</string></dict>
    <key>badOffset.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{1}</string></dict>
    <key>noRect.png</key><dict><key>offset</key><string>{0,0}</string></dict>
    <key>notADict.png</key><string>{{0,0},{8,8}}</string>
  </dict>
</dict></plist>)";
    // Loading still succeeds, because a bad entry costs only its own frame. The texture is handed
    // over as an object, so no image file is needed.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile(folder.path() + "odd.plist",
                                                  engine::Texture2D::create("odd.png", engine::Size(16, 16))));
    SpriteFrame* good = frames()->findSpriteFrame("good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_FLOAT_EQ(good->getRect().size.height, 4);
    // With no original size in the entry, the frame's own width of 3 is used.
    EXPECT_FLOAT_EQ(good->getOriginalSize().width, 3);
    for (const char* name : {"letters.png", "negative.png", "three.png", "five.png", "badOffset.png", "noRect.png",
                             "notADict.png"}) {
        EXPECT_EQ(frames()->findSpriteFrame(name), nullptr) << name;
    }
}

} // namespace
