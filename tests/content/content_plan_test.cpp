/*
 * Plans content from short manifest texts and two small machine designs, then checks where each
 * resource lands. The text goes through readManifestText, and art::planContent merges the result
 * with kDesigns into one common folder and a folder per design, or returns false with a message.
 * The tests find machines by position, so machines[0] is ocean and machines[1] is oz, in the order
 * of kDesigns.
 */
#include "ContentPlan.h"

#include "ManifestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using art::ContentFolder;
using art::ContentPlan;
using art::MachineDesign;
using art::Manifest;
using art::PlannedResource;

// The number beside a symbol shows up in its animation's file name: Pearl and Shell at 4 share
// a04fx.ExportJson, A at 2 gives a02fx.ExportJson and Exp at 1 gives a01fx.ExportJson.
const std::vector<MachineDesign> kDesigns = {
    {"ocean", {{"Wild", 5}, {"Scatter", 5}, {"Bonus", 5}, {"Pearl", 4}, {"Shell", 4}, {"A", 2}, {"Exp", 1}}},
    {"oz", {{"Wild", 5}, {"Wild2", 5}, {"Scatter", 5}, {"Bonus", 5}, {"K", 2}}},
};

std::vector<std::string> names(const ContentFolder& folder) {
    std::vector<std::string> out;
    for (const PlannedResource& planned : folder.resources) out.push_back(planned.resource.name);
    return out;
}

bool has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(ContentPlan, machines_get_their_symbol_pictures_and_one_animation_per_ordinary_level) {
    ContentPlan plan;
    std::string error;
    // The manifest is empty here, so whatever the folders hold comes from the designs alone.
    ASSERT_TRUE(art::planContent(readManifestText(""), kDesigns, plan, error)) << error;
    ASSERT_EQ(plan.machines.size(), 2u);
    const std::vector<std::string> ocean = names(plan.machines[0]);
    for (const char* name : {"s_Wild.png", "s_Scatter.png", "s_Pearl.png", "s_Exp.png", "a04fx.ExportJson",
                             "a02fx.ExportJson", "a01fx.ExportJson"}) {
        EXPECT_TRUE(has(ocean, name)) << name;
    }
    // The special symbols have armatures of their own, named by the manifest.
    EXPECT_FALSE(has(ocean, "a05fx.ExportJson"));
    EXPECT_EQ(plan.machines[0].resources.front().resource.width, 253);
    EXPECT_FALSE(has(names(plan.machines[1]), "s_Pearl.png"));
}

TEST(ContentPlan, sections_reach_their_folders_subfolders_and_preload_lists) {
    ContentPlan plan;
    std::string error;
    ASSERT_TRUE(art::planContent(readManifestText("[common]\npicture bg.jpg preload\n[playcom]\neffect spin.mp3 preload\n"
                                      "[machines]\narmature wild.ExportJson\n[machine oz]\nmusic oz.mp3 preload\n"
                                      "[common]\ndata tips.json\n"),
                                 kDesigns, plan, error))
        << error;
    // The three are bg.jpg, spin.mp3 and tips.json, in manifest order. A [playcom] entry lands in
    // the common folder but keeps its own preload list, and the second [common] section adds to
    // the first.
    ASSERT_EQ(plan.common.resources.size(), 3u);
    EXPECT_EQ(plan.common.resources[0].subfolder, "image");
    EXPECT_EQ(plan.common.resources[0].preloadList, "common");
    EXPECT_EQ(plan.common.resources[1].subfolder, "effect");
    EXPECT_EQ(plan.common.resources[1].preloadList, "playcom");
    EXPECT_EQ(plan.common.resources[2].subfolder, "");
    EXPECT_EQ(plan.common.resources[2].preloadList, "");
    EXPECT_TRUE(has(names(plan.machines[0]), "wild.ExportJson"));
    EXPECT_FALSE(has(names(plan.machines[0]), "oz.mp3"));
    const PlannedResource& music = plan.machines[1].resources.back();
    EXPECT_EQ(music.resource.name, "oz.mp3");
    EXPECT_EQ(music.subfolder, "music");
    EXPECT_EQ(music.preloadList, "oz");
}

// The second case clashes without a repeated manifest line: ocean's design already brings
// s_Wild.png, and the [machines] entry puts the same name in that folder again.
TEST(ContentPlan, a_name_made_twice_for_one_folder_or_an_unknown_machine_is_refused) {
    const struct {
        const char* manifest;
        const char* says;
    } cases[] = {
        {"[common]\npicture a.png\n[playcom]\npicture a.png\n", "a.png is made twice for common"},
        {"[machines]\npicture s_Wild.png\n", "s_Wild.png is made twice for ocean"},
        {"[machine atlantis]\npicture a.png\n", "no machine design for \"atlantis\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manifest);
        ContentPlan plan;
        std::string error;
        EXPECT_FALSE(art::planContent(readManifestText(c.manifest), kDesigns, plan, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
