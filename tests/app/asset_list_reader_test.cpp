/*
 * Checks how the text of an asset index becomes lists of name and index pairs. The reader gets the
 * JSON itself, so no files or engine are involved. It pairs parallel arrays by position, keeps
 * duplicates and document order, and does not fail as a whole: what it can't use is described in
 * `problems` beside the entries it could keep.
 */
#include "app/AssetListReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using slots_kelvo::AssetList;
using slots_kelvo::readAssetList;
using Entries = std::vector<AssetList::Entry>;

// bg_lobby.png is listed twice and stays twice; choosing between duplicates is left to whoever
// uses the list.
TEST(AssetListReaderTest, a_whole_index_is_read_in_document_order) {
    const AssetList list = readAssetList(R"({
        "file_name": ["bg_lobby.png", "games.plist", "games.png", "bg_lobby.png"],
        "file_index": ["0", "1", "2", "3"],
        "texture_name": ["s_wild.png", "s_bar.png"],
        "texture_plist": ["1", "1"],
        "texture_image": ["2", "2"]
    })");
    EXPECT_EQ(list.files,
              (Entries{{"bg_lobby.png", "0"}, {"games.plist", "1"}, {"games.png", "2"}, {"bg_lobby.png", "3"}}));
    EXPECT_EQ(list.fileNameCount, 4);
    EXPECT_EQ(list.texturePlists, (Entries{{"s_wild.png", "1"}, {"s_bar.png", "1"}}));
    EXPECT_EQ(list.textureImages, (Entries{{"s_wild.png", "2"}, {"s_bar.png", "2"}}));
    EXPECT_TRUE(list.problems.empty());
}

TEST(AssetListReaderTest, damaged_parts_are_reported_and_the_rest_is_kept) {
    struct Case {
        const char* name;
        const char* json;
        Entries files;
        // Counts the positions of the "file_name" array, including those dropped from `files`:
        // ["a.png", 7, "c.png"] gives 3 with two files kept.
        int fileNameCount;
        Entries plists;
        Entries images;
        size_t problems;
    };
    // Pairing goes by position even around a bad entry: the 7 is dropped, yet c.png still looks at
    // the third index, which is null and so becomes empty. That makes two problems, one for the 7
    // and one for the null. An absent array or surplus indexes are no problem at all.
    const Case cases[] = {
        {"missing file", "", {}, 0, {}, {}, 1},
        {"not JSON", R"({"file_name": ["a.png",)", {}, 0, {}, {}, 1},
        {"not an object", R"(["a.png"])", {}, 0, {}, {}, 1},
        {"no arrays at all", "{}", {}, 0, {}, {}, 0},
        {"an array that is not one", R"({"file_name": "a.png", "file_index": ["0"]})", {}, 0, {}, {}, 1},
        // A file without its index stays a loose file; no sheet can name it.
        {"indexes shorter than names", R"({"file_name": ["a.png", "b.png"], "file_index": ["0"]})",
         {{"a.png", "0"}, {"b.png", ""}}, 2, {}, {}, 1},
        {"entries that are not strings", R"({"file_name": ["a.png", 7, "c.png"], "file_index": ["0", "1", null]})",
         {{"a.png", "0"}, {"c.png", ""}}, 3, {}, {}, 2},
        {"a sheet picture without its image",
         R"({"texture_name": ["s_a.png", "s_b.png"], "texture_plist": ["1", "1"], "texture_image": ["2"]})", {}, 0,
         {{"s_a.png", "1"}, {"s_b.png", "1"}}, {{"s_a.png", "2"}}, 1},
        {"more indexes than names", R"({"file_name": ["a.png"], "file_index": ["0", "1"]})", {{"a.png", "0"}}, 1, {},
         {}, 0},
    };
    for (const Case& c : cases) {
        const AssetList list = readAssetList(c.json);
        EXPECT_EQ(list.files, c.files) << c.name;
        EXPECT_EQ(list.fileNameCount, c.fileNameCount) << c.name;
        EXPECT_EQ(list.texturePlists, c.plists) << c.name;
        EXPECT_EQ(list.textureImages, c.images) << c.name;
        EXPECT_EQ(list.problems.size(), c.problems) << c.name;
    }
}

TEST(AssetListReaderTest, a_problem_says_what_is_wrong_where) {
    const AssetList list = readAssetList(R"({"file_name": ["a.png", "b.png"], "file_index": ["0"]})");
    ASSERT_EQ(list.problems.size(), 1u);
    EXPECT_EQ(list.problems[0],
              "\"file_index\" stops after 1 of the 2 entries of \"file_name\": the last names have none");
    // The text is 15 characters long and ends inside the array, so the reported offset is the
    // place where the input ran out.
    const AssetList broken = readAssetList("{\"file_name\": [");
    ASSERT_EQ(broken.problems.size(), 1u);
    EXPECT_NE(broken.problems[0].find("not JSON"), std::string::npos) << broken.problems[0];
    EXPECT_NE(broken.problems[0].find("offset 15"), std::string::npos) << broken.problems[0];
}

} // namespace
