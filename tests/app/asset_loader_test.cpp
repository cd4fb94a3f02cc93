/*
 * Checks how picture names are turned into files, sheets and sprites by the index in
 * file_list.json. Each test writes an index to its own folder, then asks the AssetLoader
 * singleton, either directly or through Sprite once the picture name rule is installed. The loader
 * reads the file once and keeps the result until destroyInstance(), so the index has to be written
 * before the first use. Resolver, caches, director and loader are shared by the process and are
 * reset after each test.
 */
#include "app/AssetLoader.h"
#include "app/PictureNameRule.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using engine::Director;
using engine::FileUtils;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using slots_kelvo::AssetLoader;

// An index in a folder of its own, ahead of the media fixtures (sheet.png,
// 64 x 32, and its sheet sheet_text_rects.plist with the frames coin.png,
// 20 x 20, and wild.png).
class AssetLoaderTest : public ::testing::Test {
protected:
    // The temporary folder comes first, so the test's own file_list.json is found before anything
    // of that name among the fixtures.
    void SetUp() override {
        FileUtils::getInstance()->setSearchPaths({folder.path(), std::string(KELVO_FIXTURES_DIR) + "/media/"});
    }
    // The loader and the resolver outlive a test unless dropped here; the next test would
    // otherwise be answered from this one's index.
    void TearDown() override {
        AssetLoader::destroyInstance();
        Sprite::setPictureNameResolver(nullptr);
        SpriteFrameCache::destroyInstance();
        Director::destroyInstance();
        FileUtils::destroyInstance();
    }

    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk when this returns. A loader that already exists does not notice the new text.
    void writeIndex(const std::string& json) const { std::ofstream(folder.path() + "file_list.json") << json; }

    TempFolder folder;
};

// The index decides the kind of a name before anything is looked up, and there is no second try: a
// listed name is a file even if a frame of that name is loaded, and an unlisted one is a frame
// even if such a file or cached texture exists.
TEST_F(AssetLoaderTest, a_picture_name_is_a_listed_file_or_else_a_frame_name) {
    writeIndex(R"({"file_name": ["sheet.png", "coin.png"], "file_index": ["0", "1"]})");
    slots_kelvo::installPictureNameRule();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet_text_rects.plist"));
    // Loading the sheet above has put its texture into the cache under this key, so the frame made
    // next shares it.
    engine::Texture2D* sheet = Director::getInstance()->getTextureCache()->getTextureForKey("sheet.png");
    frames->addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 8, 8)), "s_seven.png");
    Director::getInstance()->getTextureCache()->addTexture("cached.png",
                                                           engine::Texture2D::create("cached.png", Size(5, 5)));
    // Listing a name does not need the file to exist, which gives the case of a listed picture
    // that can't be loaded.
    AssetLoader::getInstance()->addImage("ads/house_ad.png");

    struct Case {
        const char* name;
        Size shown;
        bool framed;
    };
    const Case cases[] = {
        {"sheet.png", Size(64, 32), false},
        // Listed as a file and also a frame: the file, which does not exist.
        {"coin.png", Size::ZERO, false},
        {"wild.png", Size(34, 24), true},
        {"s_seven.png", Size(8, 8), true},
        // Not listed: only the frame cache is asked, whatever else exists.
        {"cached.png", Size::ZERO, false},
        {"sheet_text_rects.plist", Size::ZERO, false},
        // Listed at run time, not on disk.
        {"ads/house_ad.png", Size::ZERO, false},
    };
    for (const Case& c : cases) {
        // A missing picture makes no sprite; a sprite told to show one keeps none.
        Sprite* created = Sprite::create(c.name);
        // Size::ZERO in the table stands for a missing picture: create() then returns null, while
        // setTexture() leaves the sprite alive with no size and its missing flag set.
        EXPECT_EQ(created == nullptr, c.shown == Size::ZERO) << c.name;
        Sprite* repictured = Sprite::create("wild.png");
        repictured->setTexture(std::string(c.name));
        for (Sprite* sprite : {created, repictured}) {
            if (!sprite) {
                continue;
            }
            EXPECT_EQ(sprite->getContentSize(), c.shown) << c.name;
            EXPECT_EQ(sprite->isPictureMissing(), c.shown == Size::ZERO) << c.name;
            EXPECT_EQ(sprite->getSpriteFrame() != nullptr, c.framed) << c.name;
        }
    }
}

TEST_F(AssetLoaderTest, a_sheet_picture_names_the_first_listed_files_of_its_indexes) {
    writeIndex(R"({
        "file_name": ["games.plist", "games.png", "old.png", "lobby.plist", "lobby.png", "games.plist", "zero.png"],
        "file_index": ["1", "2", "2", "3", "4", "5", "07"],
        "texture_name": ["s_wild.png", "s_bar.png", "s_lost.png", "s_zero.png", "s_bar.png"],
        "texture_plist": ["1", "3", "9", "7", "5"],
        "texture_image": ["2", "4", "4", "7", "4"]
    })");
    AssetLoader* index = AssetLoader::getInstance();
    struct Case {
        const char* picture;
        const char* plist;
        const char* image;
    };
    const Case cases[] = {
        // Index 2 is listed twice: the first listed wins; index 1 went with games.plist's replacement.
        {"s_wild.png", "", "games.png"},
        // The later duplicate of s_bar.png wins; index 5 is games.plist now.
        {"s_bar.png", "games.plist", "lobby.png"},
        {"s_lost.png", "", "lobby.png"},
        // Index texts are compared as texts.
        {"s_zero.png", "", ""},
        {"not_listed.png", "", ""},
    };
    // The two lookups are independent: s_lost.png has no plist because index 9 is not listed, but
    // still gets its image from index 4. "7" does not match "07".
    for (const Case& c : cases) {
        EXPECT_EQ(index->getTexturePlist(c.picture), c.plist) << c.picture;
        EXPECT_EQ(index->getTextureImage(c.picture), c.image) << c.picture;
    }
    // Names under "texture_name" are pictures inside sheets and do not count as files.
    EXPECT_TRUE(index->fileExists("games.plist"));
    EXPECT_FALSE(index->fileExists("s_wild.png"));
}

// The 120 listed files take indexes 0 to 119, so the first added file gets 120 and the second 121.
// Using more than a hundred also covers indexes of three digits.
TEST_F(AssetLoaderTest, added_files_take_the_indexes_after_the_listed_ones) {
    std::string names;
    std::string indexes;
    for (int i = 0; i < 120; ++i) {
        names += (i ? ",\"f" : "\"f") + std::to_string(i) + ".png\"";
        indexes += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    }
    writeIndex("{\"file_name\": [" + names + "], \"file_index\": [" + indexes +
               "], \"texture_name\": [\"a.png\", \"b.png\"], \"texture_plist\": [\"120\", \"121\"],"
               " \"texture_image\": [\"0\", \"0\"]}");
    AssetLoader* index = AssetLoader::getInstance();
    // The sheet entries point at 120 and 121 before these exist. The empty answer now and the
    // names below show that an index is resolved when asked for, not when the file is read.
    EXPECT_EQ(index->getTexturePlist("a.png"), "");
    index->addImage("first_ad.png");
    index->addImage("second_ad.png");
    EXPECT_EQ(index->getTexturePlist("a.png"), "first_ad.png");
    EXPECT_EQ(index->getTexturePlist("b.png"), "second_ad.png");
    EXPECT_TRUE(index->fileExists("second_ad.png"));
    // Added again: the entry is replaced with a new index.
    index->addImage("first_ad.png");
    // first_ad.png has moved on to a new index, so 120, which a.png refers to, names nothing any
    // more.
    EXPECT_EQ(index->getTexturePlist("a.png"), "");
}

TEST_F(AssetLoaderTest, a_new_index_is_read_from_the_file_without_the_added_files) {
    writeIndex(R"({"file_name": ["bg.png"], "file_index": ["0"]})");
    AssetLoader::getInstance()->addImage("ad.png");
    ASSERT_TRUE(AssetLoader::getInstance()->fileExists("ad.png"));
    writeIndex(R"({"file_name": ["bg2.png"], "file_index": ["0"]})");
    // The file has been rewritten, but the living loader still answers from what it read first.
    EXPECT_TRUE(AssetLoader::getInstance()->fileExists("bg.png"));

    AssetLoader::destroyInstance();
    AssetLoader* fresh = AssetLoader::getInstance();
    EXPECT_FALSE(fresh->fileExists("ad.png"));
    EXPECT_FALSE(fresh->fileExists("bg.png"));
    EXPECT_TRUE(fresh->fileExists("bg2.png"));
}

TEST_F(AssetLoaderTest, a_missing_or_broken_index_makes_every_name_a_frame_name) {
    // The null entry means no file at all and has to come first, because the folder keeps whatever
    // a later round writes.
    const char* const documents[] = {nullptr, "", "{\"file_name\": [\"sheet.png\"", "[\"sheet.png\"]",
                                     "{\"file_name\": {\"sheet.png\": 0}}"};
    for (const char* document : documents) {
        if (document) {
            writeIndex(document);
        }
        slots_kelvo::installPictureNameRule();
        EXPECT_FALSE(AssetLoader::getInstance()->fileExists("sheet.png")) << (document ? document : "no file");
        // The picture file exists but is not listed.
        EXPECT_EQ(Sprite::create("sheet.png"), nullptr) << (document ? document : "no file");
        // Without this the next round would be answered from the index already read.
        AssetLoader::destroyInstance();
    }
}

// createSprite() works without the picture name rule, which is not installed here. It takes a
// listed file first and otherwise needs both a plist and an image from the index.
TEST_F(AssetLoaderTest, its_own_sprites_come_from_a_listed_file_or_a_listed_sheet) {
    writeIndex(R"({
        "file_name": ["sheet.png", "sheet_text_rects.plist", "gone.png"],
        "file_index": ["0", "1", "2"],
        "texture_name": ["coin.png", "sheet.png", "s_half.png", "s_gone.png"],
        "texture_plist": ["1", "1", "1", "9"],
        "texture_image": ["0", "0", "", "0"]
    })");
    AssetLoader* index = AssetLoader::getInstance();

    // sheet.png is listed as a file and as a sheet picture; the missing sprite frame shows that
    // the file won.
    Sprite* loose = index->createSprite("sheet.png");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getContentSize(), Size(64, 32));
    EXPECT_EQ(loose->getSpriteFrame(), nullptr);

    // Nothing has loaded the plist yet, so createSprite() has to load it to find the frame.
    Sprite* framed = index->createSprite("coin.png");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), Size(20, 20));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesFileLoaded("sheet_text_rects.plist"));

    // Four ways to fail: a listed file that is not on disk, a sheet picture without an image, one
    // whose plist index 9 is not listed, and a name found nowhere.
    for (const char* missing : {"gone.png", "s_half.png", "s_gone.png", "nothing.png"}) {
        EXPECT_EQ(index->createSprite(missing), nullptr) << missing;
    }
}

} // namespace
