// The resource lists of "preloadres.json" and what their unloading removes.
#include "app/Loading.h"
#include "app/PreloadResources.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PreloadResources;
using Names = std::vector<std::string>;

TEST(PreloadResources, lists_are_read_by_list_and_kind_and_bad_text_gives_none) {
    // The problem flag is about the text as a whole: it is set when the text is no JSON or no
    // object. A member that is missing or of the wrong type only gives an empty list, with no
    // problem reported.
    const struct {
        const char* name;
        const char* json;
        Names commonImages;
        Names ozPlists;
        bool problem;
    } cases[] = {
        {"both lists", R"({"common_image":["a.png","b.png"],"oz_plist":["oz.plist"]})", {"a.png", "b.png"}, {"oz.plist"},
         false},
        {"a missing member is empty", R"({"oz_plist":["oz.plist"]})", {}, {"oz.plist"}, false},
        {"entries that are not text are skipped", R"({"common_image":["a.png",3,null,{}]})", {"a.png"}, {}, false},
        {"a member that is no array is empty", R"({"common_image":"a.png"})", {}, {}, false},
        {"not JSON", R"({"common_image":[)", {}, {}, true},
        {"not an object", R"(["a.png"])", {}, {}, true},
        {"empty", "", {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PreloadResources resources = PreloadResources::fromJson(c.json);
        // The list name and the kind are joined by an underscore to find the member: "common" and
        // "image" read "common_image".
        EXPECT_EQ(resources.entries("common", "image"), c.commonImages);
        EXPECT_EQ(resources.entries("oz", "plist"), c.ozPlists);
        EXPECT_EQ(resources.problem().empty(), !c.problem);
    }
}

TEST(PreloadResources, unloading_a_list_removes_its_textures_and_leaves_the_others) {
    TempFolder folder;
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(folder.path());
    engine::FileUtils::getInstance()->setSearchPaths({""});
    // Closed at the end of the statement, so the lists are complete on disk before the first
    // unloadResource below.
    std::ofstream(folder.path() + "preloadres.json") << R"({"common_image":["lobby.png"],"oz_image":["oz.png"]})";
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    for (const char* name : {"lobby.png", "oz.png"}) {
        // The textures are made from a name and a size, with no image file in the folder. Each is
        // cached under the very name its list holds, which is the key that unloading has to find.
        cache->addTexture(name, engine::Texture2D::create(name, engine::Size(4, 4)));
    }

    // A list that is not in the file removes nothing, so both textures are still counted.
    slots_kelvo::Loading::unloadResource("absent");
    EXPECT_EQ(cache->getTextureCount(), 2u);
    slots_kelvo::Loading::unloadResource("common");
    EXPECT_EQ(cache->getTextureForKey("lobby.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("oz.png"), nullptr);
    // The texture cache is reached through the director, so this drops the remaining oz.png before
    // another test looks at the cache.
    engine::Director::destroyInstance();
}

} // namespace
