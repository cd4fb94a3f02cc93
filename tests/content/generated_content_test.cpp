// The generated content, loaded as the game loads it: every entry of the
// manifest and every symbol of every design is made, and the engine's own
// loaders read it: pictures decode at their sizes, sheets hold their frames,
// fonts measure, armatures have their movements with their loop settings,
// particle systems find their pictures, sounds decode, and each package
// holds its machine's files.

#include "SourcesPlan.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/fonts/BitmapFont.h"
#include "engine/fonts/FontCache.h"
#include "engine/images/Image.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/textures/TexturePixels.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

namespace {

using art::ContentFolder;
using art::PlannedResource;
using art::ResourceKind;
namespace fs = std::filesystem;

// Root of the built content. The tests expect resources/common for the shared files, machines/NAME
// for each machine's loose files and packages/NAME.zip for the same machine packed.
const fs::path kContent = KELVO_CONTENT_DIR;

// Maps a planned folder to its place on disk: the one named "common" goes to resources/common,
// while a folder named ocean goes to machines/ocean.
fs::path folderOf(const ContentFolder& folder) {
    return folder.name == "common" ? kContent / "resources" / "common" : kContent / "machines" / folder.name;
}

// Shares one plan between the tests, which only read it, and gives each test fresh engine
// singletons. The plan says what should exist; the engine's loaders then say whether the files on
// disk match it.
class GeneratedContent : public ::testing::Test {
protected:
    // Runs once before the first test, so the sources are read a single time. The suite owns the
    // plan through a raw pointer, which the matching tear-down deletes and clears.
    static void SetUpTestSuite() { plan = new art::ContentPlan(readSourcesPlan()); }
    static void TearDownTestSuite() {
        delete plan;
        plan = nullptr;
    }
    // Drops the engine's shared instances after each test, so that armatures, frames, fonts or
    // search paths left by one test cannot make a missing file look present in the next. The audio
    // engine is not among them; the sound test ends it itself.
    void TearDown() override {
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::Director::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // The search paths the game sets for a folder: its subfolders, then itself.
    static void searchIn(const ContentFolder& folder) {
        // The trailing slashes are part of each path handed to the engine. Tests that load a file
        // which names another one, such as a sheet or a particle system, call this for every
        // folder before loading from it.
        const fs::path root = folderOf(folder);
        engine::FileUtils::getInstance()->setSearchPaths(
            {(root / "fonts").string() + "/", (root / "effect").string() + "/", (root / "music").string() + "/",
             (root / "image").string() + "/", root.string() + "/"});
    }

    // Lists common first, then the machines in plan order. The pointers lead into the shared plan,
    // so they hold only while it exists and its machines vector is not changed.
    static std::vector<const ContentFolder*> folders() {
        std::vector<const ContentFolder*> all = {&plan->common};
        for (const ContentFolder& machine : plan->machines) all.push_back(&machine);
        return all;
    }

    // An empty subfolder puts the file straight in its folder: tips.json in common, planned with
    // subfolder "", resolves to resources/common/tips.json.
    static fs::path pathOf(const ContentFolder& folder, const PlannedResource& planned) {
        return folderOf(folder) / planned.subfolder / planned.resource.name;
    }

    static art::ContentPlan* plan;
};

art::ContentPlan* GeneratedContent::plan = nullptr;

TEST_F(GeneratedContent, pictures_decode_at_the_size_the_manifest_gives) {
    int checked = 0;
    for (const ContentFolder* folder : folders()) {
        for (const PlannedResource& planned : folder->resources) {
            // Frames inside a sheet are not visited here, since they are nested in the sheet's own
            // resource; the sheet test looks them up.
            if (planned.resource.kind != ResourceKind::PICTURE) continue;
            const fs::path path = pathOf(*folder, planned);
            engine::Image image;
            ASSERT_TRUE(image.initWithImageFile(path.string())) << path;
            // A width of zero means there is no planned size to compare with, so such a picture
            // only has to decode and be drawn.
            if (planned.resource.width > 0) {
                EXPECT_EQ(image.getWidth(), planned.resource.width) << path;
                EXPECT_EQ(image.getHeight(), planned.resource.height) << path;
            }
            // Drawn, not blank: some pixel is opaque.
            bool opaque = false;
            const std::vector<unsigned char>& rgba = image.getPixels()->getData();
            // Pixels are four bytes each with alpha last, so the scan reads bytes 3, 7, 11 and so
            // on, and stops at the first 255. A picture whose strongest alpha is 254 still counts
            // as blank.
            for (size_t i = 3; i < rgba.size() && !opaque; i += 4) opaque = rgba[i] == 255;
            EXPECT_TRUE(opaque) << path << " is blank";
            ++checked;
        }
    }
    // Guards against passing without looking: with an empty plan the loops would check nothing and
    // no expectation would fail.
    EXPECT_GT(checked, 500);
}

TEST_F(GeneratedContent, sheets_hold_every_frame_on_their_texture) {
    for (const ContentFolder* folder : folders()) {
        // The sheet itself is loaded by its full path, but it refers to its texture by name, so
        // the search paths must point at the same folder first.
        searchIn(*folder);
        for (const PlannedResource& planned : folder->resources) {
            if (planned.resource.kind != ResourceKind::SHEET) continue;
            const fs::path path = pathOf(*folder, planned);
            engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
            ASSERT_TRUE(frames->addSpriteFramesWithFile(path.string())) << path;
            for (const art::Resource& frame : planned.resource.frames) {
                EXPECT_NE(frames->getSpriteFrameByName(frame.name), nullptr) << path << " lacks " << frame.name;
            }
            // Clears the cache before the next sheet. Otherwise a frame of the same name from an
            // earlier sheet, or from another machine's copy, would answer the lookup and hide a
            // missing one.
            frames->removeSpriteFrames();
        }
    }
}

TEST_F(GeneratedContent, fonts_load_and_measure_digits) {
    int checked = 0;
    for (const ContentFolder* folder : folders()) {
        for (const PlannedResource& planned : folder->resources) {
            const fs::path path = pathOf(*folder, planned);
            if (planned.resource.kind == ResourceKind::BITMAP_FONT) {
                engine::BitmapFont* font = engine::FontCache::getInstance()->loadBitmapFont(path.string());
                ASSERT_NE(font, nullptr) << path;
                // Digits and the comma are what a number such as 1,250,000 needs. Each glyph is
                // looked up separately, so one missing character fails even if the font file
                // loads.
                for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
                    EXPECT_NE(font->findGlyph(digit), nullptr) << path;
                }
                EXPECT_NE(font->findGlyph(U','), nullptr) << path;
                ++checked;
            } else if (planned.resource.kind == ResourceKind::TRUE_TYPE) {
                // For a TrueType font only the metrics are loaded; no single glyph is looked up,
                // unlike in the bitmap branch.
                EXPECT_NE(engine::FontCache::getInstance()->loadTrueTypeMetrics(path.string()), nullptr) << path;
                // A link to the system's font, never a copy in the build.
                EXPECT_TRUE(fs::is_symlink(path)) << path;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 20);
}

TEST_F(GeneratedContent, armatures_have_their_movements_with_their_loop_settings) {
    for (const ContentFolder* folder : folders()) {
        for (const PlannedResource& planned : folder->resources) {
            if (planned.resource.kind != ResourceKind::ARMATURE) continue;
            const fs::path path = pathOf(*folder, planned);
            engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
            ASSERT_TRUE(armatures->addArmatureFileInfo(path.string())) << path;
            // One export can hold several armatures, so each is looked up by its own name, first
            // as armature data and then as animation data, which carries the movements.
            for (const art::ArmatureEntry& armature : planned.resource.armatures) {
                EXPECT_NE(armatures->getArmatureData(armature.name), nullptr) << path << " " << armature.name;
                const auto animation = armatures->getAnimationData(armature.name);
                ASSERT_NE(animation, nullptr) << path << " " << armature.name;
                for (const art::Movement& expected : armature.movements) {
                    const engine::MovementData* movement = animation->findMovement(expected.name);
                    ASSERT_NE(movement, nullptr) << path << " lacks the movement " << expected.name;
                    // The length must match exactly: a movement written as "24 loop" in the
                    // manifest has to come back with duration 24 and loop true.
                    EXPECT_EQ(movement->duration, expected.frames) << path << " " << expected.name;
                    EXPECT_EQ(movement->loop, expected.loop) << path << " " << expected.name;
                }
            }
            // Forgets this export before the next is read. A [machines] entry puts the same file
            // name and armature names in several folders, and data kept from one machine could
            // stand in for another's.
            armatures->removeArmatureFileInfo(path.string());
        }
    }
}

TEST_F(GeneratedContent, particle_systems_find_their_pictures) {
    for (const ContentFolder* folder : folders()) {
        searchIn(*folder);
        for (const PlannedResource& planned : folder->resources) {
            if (planned.resource.kind != ResourceKind::PARTICLE) continue;
            const fs::path path = pathOf(*folder, planned);
            // Called for its effect alone, as the result is dropped: the Director exists before
            // the particle system is created. TearDown destroys it again.
            engine::Director::getInstance();
            engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(path.string());
            ASSERT_NE(system, nullptr) << path;
            // A system can be created while its picture is not found, so the texture is checked
            // apart from the load, and the message gives the file name it asked for.
            EXPECT_NE(system->getTexture(), nullptr) << path << " has no picture " << system->getTextureFileName();
            EXPECT_GT(system->getConfig().maxParticles, 0) << path;
        }
    }
}

// Plays each sound through the real mixer backend without needing a sound card. SDL picks its
// audio driver from the environment when audio starts, so the dummy driver must be set before the
// backend is opened.
TEST_F(GeneratedContent, sounds_decode_as_effects_and_as_music) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    auto backend = engine::SdlMixerAudioBackend::open();
    ASSERT_NE(backend, nullptr);
    // Hands the backend over to the engine, so the local pointer must not be used after this line.
    audio->useBackend(std::move(backend));
    for (const ContentFolder* folder : folders()) {
        for (const PlannedResource& planned : folder->resources) {
            const ResourceKind kind = planned.resource.kind;
            if (kind != ResourceKind::EFFECT && kind != ResourceKind::MUSIC) continue;
            const std::string path = pathOf(*folder, planned).string();
            if (kind == ResourceKind::MUSIC) {
                audio->playBackgroundMusic(path, true);
                EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << path;
                // Stops the track before the next one, so that isBackgroundMusicPlaying speaks for
                // the file just started and not for an earlier one.
                audio->stopBackgroundMusic(true);
            } else {
                // An id of 0 is taken as failure to play. The effect is then stopped and unloaded
                // so that loaded sounds do not pile up over the whole content.
                const unsigned int id = audio->playEffect(path);
                EXPECT_NE(id, 0u) << path;
                audio->stopEffect(id);
                audio->unloadEffect(path);
            }
        }
    }
    engine::SimpleAudioEngine::end();
}

TEST_F(GeneratedContent, the_asset_index_lists_files_that_exist_and_frames_of_its_sheets) {
    rapidjson::Document list;
    std::string text;
    {
        std::ifstream file(kContent / "resources" / "common" / "file_list.json");
        std::stringstream bytes;
        bytes << file.rdbuf();
        text = bytes.str();
    }
    // Text that is empty or not valid JSON leaves no object behind, so the assertion below also
    // covers a file that could not be opened.
    list.Parse(text.c_str());
    ASSERT_TRUE(list.IsObject());
    const auto& files = list["file_name"];
    // file_name and file_index are parallel arrays, as are the three texture_ arrays further down;
    // unequal lengths would pair an entry with the wrong partner.
    ASSERT_EQ(files.Size(), list["file_index"].Size());
    std::set<std::string> made;
    for (const ContentFolder* folder : folders()) {
        for (const auto& item : fs::recursive_directory_iterator(folderOf(*folder))) {
            // Keeps bare file names from all folders together, so a listed name passes if any
            // folder holds it, whichever one that is.
            made.insert(item.path().filename().string());
        }
    }
    for (const auto& file : files.GetArray()) {
        EXPECT_TRUE(made.count(file.GetString())) << file.GetString() << " is listed and not made";
    }
    ASSERT_EQ(list["texture_name"].Size(), list["texture_plist"].Size());
    ASSERT_EQ(list["texture_name"].Size(), list["texture_image"].Size());
    for (rapidjson::SizeType i = 0; i < list["texture_plist"].Size(); ++i) {
        // The entries are numbers written as strings that index file_name: "12" means files[12],
        // which must then be a .plist. The bound is asserted before the lookup because indexing
        // past the end of a rapidjson array is not allowed.
        const int plist = std::atoi(list["texture_plist"][i].GetString());
        ASSERT_LT(plist, static_cast<int>(files.Size()));
        EXPECT_NE(std::string(files[plist].GetString()).find(".plist"), std::string::npos);
    }
}

TEST_F(GeneratedContent, each_package_holds_its_machines_files_under_their_folders) {
    for (const ContentFolder& machine : plan->machines) {
        const fs::path zip = kContent / "packages" / (machine.name + ".zip");
        unzFile archive = unzOpen(zip.string().c_str());
        ASSERT_NE(archive, nullptr) << zip;
        std::set<std::string> entries;
        // Walks the zip's directory without unpacking anything. The loop ends on the first status
        // other than UNZ_OK, which minizip also returns after the last entry.
        for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
            unz_file_info info;
            char name[512];
            unzGetCurrentFileInfo(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0);
            entries.insert(name);
        }
        unzClose(archive);
        for (const PlannedResource& planned : machine.resources) {
            // Zip entries use forward slashes and start at the subfolder, not at the machine's
            // name: oz.mp3 is looked for as music/oz.mp3.
            const std::string entry = planned.subfolder + "/" + planned.resource.name;
            EXPECT_TRUE(entries.count(entry)) << zip << " lacks " << entry;
        }
        EXPECT_TRUE(entries.count("image/bg.jpg")) << zip;
        // A folder entry is a name of its own ending in a slash. Finding image/bg.jpg does not
        // imply it, since a zip can hold a file without listing its folder.
        EXPECT_TRUE(entries.count("image/")) << zip << " has no folder entries";
    }
}

} // namespace
