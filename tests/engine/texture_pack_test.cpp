/*
 * Runs the packing tool named by KELVO_TEXTURE_PACK as a child process and checks its exit status
 * and the archives it writes. The temporary folder is also the default resource root, so the tool
 * gets full paths while the texture cache finds the same files by bare name. SetUp writes the 5 x
 * 3 picture that the tests pack.
 */
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureCache.h"
#include "engine/textures/TexturePixels.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

using engine::Director;
using engine::FileUtils;

class TexturePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setDefaultResourceRootPath(_folder.path());
        ASSERT_TRUE(picture_files::writeFile(_folder.path() + "in.png",
                                             picture_files::encodePng(5, 3, picture_files::patternRgba(5, 3))));
    }
    void TearDown() override {
        Director::destroyInstance();
        FileUtils::destroyInstance();
    }

    // The tool's exit status.
    int pack(const std::string& arguments) {
        const std::string command = std::string(KELVO_TEXTURE_PACK) + " " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, whose exit code means something only after a normal
        // exit. The -1 matches no status a test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const char* name) const { return _folder.path() + name; }

    TempFolder _folder;
};

TEST_F(TexturePackTest, packed_archives_load_back_with_the_same_key) {
    ASSERT_EQ(pack("--key 0x10,20,0xfffffffe,4 " + path("in.png") + " " + path("out.pvr.ccz")), 0);
    ASSERT_EQ(pack("--plain " + path("in.png") + " " + path("open.pvr.ccz")), 0);

    engine::TextureCache* cache = Director::getInstance()->getTextureCache();
    // Without the key the load must fail, and that failure must not stick: the same name has to
    // load once the key is set.
    EXPECT_EQ(cache->addImage("out.pvr.ccz"), nullptr);
    cache->setArchiveKey(0x10, 20, 0xfffffffe, 4);
    engine::Texture2D* texture = cache->addImage("out.pvr.ccz");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixels()->getData(), picture_files::patternRgba(5, 3));
    // An archive packed with --plain must still load while a key is set.
    EXPECT_NE(cache->addImage("open.pvr.ccz"), nullptr);
}

TEST_F(TexturePackTest, bad_arguments_and_inputs_write_nothing) {
    ASSERT_TRUE(picture_files::writeFile(path("photo.jpg"),
                                         picture_files::encodeJpeg(8, 8, picture_files::patternRgba(8, 8))));
    const std::string out = " " + path("out.pvr.ccz");
    // Status 2 goes with bad arguments, such as 0x100000000, which is one past 32 bits, and status
    // 1 with an input that is a JPEG or does not exist.
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {path("in.png") + out, 2},
        {"--key 1,2,3 " + path("in.png") + out, 2},
        {"--key 1,2,3,4,5 " + path("in.png") + out, 2},
        {"--key 1,2,x,4 " + path("in.png") + out, 2},
        {"--key 1,2,0x100000000,4 " + path("in.png") + out, 2},
        {"--key 1,2,3,4 " + path("in.png"), 2},
        {"--key 1,2,3,4 --fast " + path("in.png") + out, 2},
        {"--key 1,2,3,4 " + path("photo.jpg") + out, 1},
        {"--key 1,2,3,4 " + path("none.png") + out, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(pack(c.arguments), c.status);
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path("out.pvr.ccz")));
    }
}

} // namespace
