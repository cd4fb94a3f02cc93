/*
 * Checks the way from picture files on disk to cached textures, both in direct calls and in the
 * background. The fixture writes pictures and archives to a temporary folder that serves as the
 * resource root, and the Director's texture cache loads them by name. Background loads deliver
 * their results through callbacks while the main loop runs, so those tests have to run frames
 * before they can see one. Destroying the Director ends the loads still pending.
 */
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureArchive.h"
#include "engine/textures/TextureCache.h"
#include "engine/textures/TexturePixels.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Director;
using engine::FileUtils;
using engine::Texture2D;
using engine::TextureCache;
using picture_files::encodePng;
using picture_files::patternRgba;

const engine::XxteaKey kKey = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};

// Noise compresses badly, so this one takes a while to decode.
std::vector<unsigned char> noisePng(int side) {
    // Widening before the multiplication keeps the size out of int arithmetic; a side of 384 gives
    // 589824 bytes.
    std::vector<unsigned char> rgba(static_cast<size_t>(side) * side * 4);
    uint32_t state = 12345;
    for (auto& byte : rgba) {
        // Relies on unsigned arithmetic wrapping at 32 bits. The fixed start value gives the same
        // picture on each run.
        state = state * 1664525u + 1013904223u;
        // The high byte is used because the low bits of such a generator repeat after short
        // periods.
        byte = static_cast<unsigned char>(state >> 24);
    }
    return encodePng(side, side, rgba);
}

class TextureLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->setDefaultResourceRootPath(_folder.path()); }
    // The Director goes first: destroying it joins the loading workers, so none of them is running
    // when FileUtils disappears.
    void TearDown() override {
        Director::destroyInstance();
        FileUtils::destroyInstance();
    }

    void write(const std::string& name, const std::vector<unsigned char>& bytes) {
        // The name is appended directly, so the folder's path has to end with a separator. A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(picture_files::writeFile(_folder.path() + name, bytes));
    }
    static TextureCache* cache() { return Director::getInstance()->getTextureCache(); }

    // Runs frames until `done` holds, a few seconds at most.
    template <class Condition>
    static bool runFramesUntil(Condition done) {
        for (int frame = 0; frame < 5000 && !done(); ++frame) {
            Director::getInstance()->mainLoop(1.0f / 60);
            // Gives the workers real time to decode, since frames alone could pass faster than a
            // load.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a load finished in the last frame still counts and running out of
        // frames returns false.
        return done();
    }

    TempFolder _folder;
};

TEST_F(TextureLoadingTest, a_loaded_picture_gives_a_cached_texture_of_its_size_and_pixels) {
    write("reel.png", encodePng(3, 2, patternRgba(3, 2)));
    Texture2D* texture = cache()->addImage("reel.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getKey(), "reel.png");
    EXPECT_FLOAT_EQ(texture->getPixelSize().width, 3);
    EXPECT_FLOAT_EQ(texture->getContentSize().height, 2);
    ASSERT_TRUE(texture->getPixels());
    EXPECT_EQ(texture->getPixels()->getData(), patternRgba(3, 2));
    EXPECT_EQ(cache()->getTextureForKey("reel.png"), texture);
    // The second request returns the same object from the cache instead of a new texture.
    EXPECT_EQ(cache()->addImage("reel.png"), texture);
}

TEST_F(TextureLoadingTest, missing_or_broken_files_give_no_texture_and_cache_nothing) {
    // Begins like a PNG but breaks off within the signature, so the file is found and read and
    // fails in decoding.
    write("broken.png", {0x89, 'P', 'N', 'G', 0, 1, 2});
    for (const char* name : {"missing.png", "broken.png", "missing.pvr.ccz"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache()->addImage(name), nullptr);
    }
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

// An enciphered archive needs the matching key, while a plain one loads without any key set.
TEST_F(TextureLoadingTest, archives_load_with_the_configured_key_only) {
    std::vector<unsigned char> enciphered;
    std::vector<unsigned char> plain;
    std::string error;
    ASSERT_TRUE(engine::texture_archive::pack(encodePng(4, 3, patternRgba(4, 3)), kKey, enciphered, error));
    ASSERT_TRUE(engine::texture_archive::pack(encodePng(2, 5, patternRgba(2, 5)), std::nullopt, plain, error));
    write("games.pvr.ccz", enciphered);
    write("plain.pvr.ccz", plain);

    EXPECT_EQ(cache()->addImage("games.pvr.ccz"), nullptr);
    Texture2D* open = cache()->addImage("plain.pvr.ccz");
    ASSERT_NE(open, nullptr);
    EXPECT_FLOAT_EQ(open->getPixelSize().height, 5);

    cache()->setArchiveKey(kKey[0], kKey[1], kKey[2], kKey[3] + 1);
    EXPECT_EQ(cache()->addImage("games.pvr.ccz"), nullptr);
    // The same name loads now although it failed twice before, so a failure must not be remembered
    // in the cache.
    cache()->setArchiveKey(kKey[0], kKey[1], kKey[2], kKey[3]);
    Texture2D* texture = cache()->addImage("games.pvr.ccz");
    ASSERT_NE(texture, nullptr);
    EXPECT_FLOAT_EQ(texture->getPixelSize().width, 4);
    EXPECT_EQ(texture->getPixels()->getData(), patternRgba(4, 3));
}

TEST_F(TextureLoadingTest, asynchronous_loads_complete_on_the_engine_thread_in_request_order) {
    write("big.png", noisePng(384));
    write("small.png", encodePng(2, 2, patternRgba(2, 2)));
    write("cached.png", encodePng(1, 1, patternRgba(1, 1)));
    // Loaded beforehand, so that its later request finds the texture in the cache.
    Texture2D* cached = cache()->addImage("cached.png");

    const std::thread::id engineThread = std::this_thread::get_id();
    std::vector<std::string> completed;
    std::vector<Texture2D*> textures;
    bool offThread = false;
    auto record = [&](const char* what) {
        // The label is captured by value because it is a parameter of the outer lambda and gone by
        // the time the callback runs. The rest refers to locals of the test, which wait for the
        // callbacks.
        return [&, what](Texture2D* texture) {
            offThread = offThread || std::this_thread::get_id() != engineThread;
            completed.push_back(what);
            textures.push_back(texture);
        };
    };
    cache()->addImageAsync("big.png", record("big"));
    cache()->addImageAsync("small.png", record("small"));
    cache()->addImageAsync("big.png", record("big again"));
    cache()->addImageAsync("missing.png", record("missing"));
    cache()->addImageAsync("cached.png", record("cached"));
    // Not even the cached picture may call back from inside addImageAsync; results arrive with the
    // frames.
    EXPECT_TRUE(completed.empty());

    // The small picture can be decoded long before the noisy one, but its callback still has to
    // wait for the earlier request.
    ASSERT_TRUE(runFramesUntil([&] { return completed.size() == 5; }));
    // The second request for big.png shares the first one's load.
    EXPECT_EQ(completed, (std::vector<std::string>{"big", "big again", "small", "missing", "cached"}));
    EXPECT_FALSE(offThread);
    ASSERT_NE(textures[0], nullptr);
    EXPECT_EQ(textures[1], textures[0]);
    EXPECT_FLOAT_EQ(textures[0]->getPixelSize().width, 384);
    EXPECT_EQ(cache()->getTextureForKey("small.png"), textures[2]);
    // A failed load calls back as well, with null, so a caller counting its loads still reaches
    // the end.
    EXPECT_EQ(textures[3], nullptr);
    EXPECT_EQ(textures[4], cached);
}

TEST_F(TextureLoadingTest, unbound_loads_never_call_back_and_pending_loads_end_with_the_director) {
    write("big.png", noisePng(256));
    bool called = false;
    cache()->addImageAsync("big.png", [&](Texture2D*) { called = true; });
    // Cuts the callback off from a load that has already been requested.
    cache()->unbindAllImageAsync();
    // Fifty frames with a pause of 2 ms give the load at least 100 ms to finish, so a callback
    // that was still bound would have a chance to show itself.
    for (int frame = 0; frame < 50; ++frame) {
        Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);

    // Still loading when the director goes: its workers are joined, nothing is called.
    cache()->addImageAsync("big.png", [&](Texture2D*) { called = true; });
    // TearDown destroys the Director once more, so a second call has to be harmless.
    Director::destroyInstance();
    EXPECT_FALSE(called);
}

TEST_F(TextureLoadingTest, a_sprite_loads_its_picture_file_and_keeps_it_once_the_cache_drops_it) {
    write("bonus.png", encodePng(6, 4, patternRgba(6, 4)));
    // The name is in neither cache, so the sprite has the texture cache load the file and store
    // it.
    engine::Sprite* sprite = engine::Sprite::create("bonus.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), cache()->getTextureForKey("bonus.png"));
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 6);
    sprite->retain();
    cache()->removeTextureForKey("bonus.png");
    // Running a frame empties the pool, so no temporary hold is left to hide a missing one in the
    // sprite.
    Director::getInstance()->mainLoop(1.0f / 60);

    Texture2D* shown = sprite->getTexture();
    ASSERT_NE(shown, nullptr);
    // Exactly one reference remains, the sprite's own, after the cache and the pool have let go.
    EXPECT_EQ(shown->getReferenceCount(), 1u);
    EXPECT_EQ(shown->getPixels()->getWidth(), 6);
    // Looking up a key does not load the file again, although it is still on disk.
    EXPECT_EQ(cache()->getTextureForKey("bonus.png"), nullptr);
    sprite->release();
}

} // namespace
