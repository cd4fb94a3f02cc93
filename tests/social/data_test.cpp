/*
 * Checks the Data store, a map of values that is addressed by slash-separated paths and kept in a
 * plist file, and the PathBuilder that joins such paths. Most tests write a file through one Data,
 * release it, and open the same path with a second one, so that the answers come from disk.
 * Changes stay in memory until save is called, and the file wins over a map given to the
 * constructor. Data is reference counted, which is why Store releases it at the end of a scope.
 */
#include "social/data/Data.h"
#include "social/data/PathBuilder.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/storage/FileUtils.h"

#include "support/TempFolder.h"

#include "ValuePrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using vorn::data::Data;
using vorn::data::PathBuilder;

std::string contents(const std::string& path) {
    // Binary mode keeps every byte as it is, for an exact comparison of two file states.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds the one reference an owner holds, for the length of a test.
struct Store {
    // Takes over the reference that new gives. A Store must not be copied, because both copies
    // would release that one reference.
    explicit Store(Data* data) : data(data) {}
    ~Store() { data->release(); }
    Data* operator->() const { return data; }
    Data* data;
};

class DataTest : public ::testing::Test {
protected:
    // With an empty folder path the file names would land in the working directory, so the test
    // stops here.
    void SetUp() override { ASSERT_FALSE(_folder.path().empty()); }
    void TearDown() override { engine::FileUtils::destroyInstance(); }

    std::string path(const std::string& name) const { return _folder.path() + name; }

    TempFolder _folder;
};

TEST_F(DataTest, a_saved_store_reopens_with_an_equal_map) {
    const ValueMap content{
        {"__user_id__", Value("100004")},
        {"__profiles__",
         Value(ValueMap{{"100004", Value(ValueMap{{"name", Value("Ann <&> \"A\"")}, {"installed", Value(true)}})}})},
        {"count", Value(-3)},
        {"list", Value(ValueVector{Value("a"), Value(ValueMap{{"k", Value(false)}})})},
    };
    {
        // The inner scope releases this store before the file is opened again. The name holds
        // characters that XML must escape, so their way out and back is checked too.
        Store store(new Data(content, path("facebook.plist")));
        EXPECT_TRUE(store->save());
    }
    Store reopened(new Data(path("facebook.plist")));
    // An empty path finds nothing; it does not stand for the whole map.
    EXPECT_EQ(reopened->get(""), Value());
    EXPECT_EQ(reopened->getString("__profiles__/100004/name"), "Ann <&> \"A\"");
    EXPECT_EQ(reopened->get("__profiles__"), content.at("__profiles__"));
    EXPECT_EQ(reopened->get("list"), content.at("list"));
    EXPECT_EQ(reopened->getInt("count"), -3);
}

TEST_F(DataTest, a_long_comes_back_as_its_text) {
    {
        Store store(new Data(ValueMap{}, path("facebook.plist")));
        store->set("__dirty_score__", 1500L);
        store->set("ratio", 0.25);
        ASSERT_TRUE(store->save());
    }
    Store reopened(new Data(ValueMap{}, path("facebook.plist")));
    EXPECT_EQ(reopened->getLong("__dirty_score__"), 1500);
    // The number 1500 went in as a long and comes back as the text "1500"; getLong turns it into a
    // number again.
    EXPECT_EQ(reopened->get("__dirty_score__"), Value("1500"));
    // 0.25 is exact in binary, so the double and the float can be compared without a tolerance.
    EXPECT_EQ(reopened->getDouble("ratio"), 0.25);
    EXPECT_EQ(reopened->getFloat("ratio"), 0.25f);
}

TEST_F(DataTest, changes_reach_the_file_only_with_save) {
    {
        Store store(new Data(ValueMap{{"kept", Value(1)}}, path("s.plist")));
        ASSERT_TRUE(store->save());
        // One addition and one removal, both unsaved, must be missing from the reopened store.
        store->set("lost", true);
        store->clear("kept");
    }
    Store reopened(new Data(path("s.plist")));
    EXPECT_EQ(reopened->getInt("kept"), 1);
    EXPECT_TRUE(reopened->get("lost").isNull());
}

TEST_F(DataTest, the_given_map_is_used_only_while_no_file_exists) {
    const ValueMap defaults{{"default", Value("yes")}};
    {
        Store store(new Data(defaults, path("s.plist")));
        EXPECT_EQ(store->getString("default"), "yes");
        EXPECT_FALSE(std::filesystem::exists(path("s.plist"))) << "opening writes nothing";
        // The default is removed before the save, so a merge with the given map would bring it
        // back and be noticed.
        store->clear("default");
        store->set("saved", 2);
        ASSERT_TRUE(store->save());
    }
    Store reopened(new Data(defaults, path("s.plist")));
    EXPECT_TRUE(reopened->get("default").isNull()) << "the file wins and is not merged with the defaults";
    EXPECT_EQ(reopened->getInt("saved"), 2);
}

TEST_F(DataTest, a_copy_saved_elsewhere_leaves_the_own_path) {
    Store store(new Data(ValueMap{{"v", Value(1)}}, path("own.plist")));
    ASSERT_TRUE(store->save(path("copy.plist")));
    EXPECT_FALSE(std::filesystem::exists(path("own.plist")));
    // After the copy was written, the plain save must still go to own.plist, which then holds 2
    // while the copy holds 1.
    store->set("v", 2);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(Store(new Data(path("copy.plist")))->getInt("v"), 1);
    EXPECT_EQ(Store(new Data(path("own.plist")))->getInt("v"), 2);
    EXPECT_EQ(store->getPath(), path("own.plist"));
}

TEST_F(DataTest, a_missing_or_malformed_file_opens_empty) {
    // The first file breaks off inside its string element; the second is well formed but has an
    // array where a map is needed.
    std::ofstream(path("bad.plist")) << "<?xml version=\"1.0\"?><plist><dict><key>a</key><string>x</dict>";
    std::ofstream(path("array.plist")) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>";
    for (const char* name : {"bad.plist", "array.plist", "absent.plist"}) {
        Store store(new Data(path(name)));
        EXPECT_EQ(store->get("a"), Value()) << name;
        // Both sides agree in every case: for the two existing files the given map is ignored and
        // d is null, and for absent.plist d is 1 and no file exists.
        EXPECT_TRUE(Store(new Data(ValueMap{{"d", Value(1)}}, path(name)))->get("d").isNull() ==
                    std::filesystem::exists(path(name)))
            << name << ": only a missing file falls back on the given map";
    }
}

TEST_F(DataTest, a_save_that_cannot_be_written_says_so_and_keeps_the_old_file) {
    Store store(new Data(ValueMap{{"v", Value(1)}}, path("s.plist")));
    ASSERT_TRUE(store->save());
    const std::string before = contents(path("s.plist"));

    store->set("v", 2);
    // Saving does not create missing folders, so this fails.
    EXPECT_FALSE(store->save(path("no-such-folder/s.plist")));

    // A store made without a path has nowhere to save to unless one is given.
    Store unnamed(new Data());
    unnamed->set("v", 1);
    EXPECT_FALSE(unnamed->save());
    EXPECT_EQ(contents(path("s.plist")), before);
}

TEST_F(DataTest, print_shows_the_store_in_developer_builds) {
    Store store(new Data(ValueMap{{"name", Value("Ann")}}, path("s.plist")));
    testing::internal::CaptureStdout();
    store->print();
    const std::string printed = testing::internal::GetCapturedStdout();
#ifdef KELVO_DEV_TOOLS
    // Finding the text at position 0 with rfind means that the output starts with it.
    EXPECT_EQ(printed.rfind("Data at " + path("s.plist") + ":\n", 0), 0u) << printed;
    EXPECT_NE(printed.find("Ann"), std::string::npos);
#else
    EXPECT_EQ(printed, "");
#endif
}

TEST(PathBuilderTest, every_append_adds_the_current_separator) {
    engine::AutoreleasePool pool;
    EXPECT_EQ(PathBuilder::create("root")->append("a")->append("b")->build(), "root/a/b");
    // The separator goes before each appended part, so an empty root gives a leading slash.
    EXPECT_EQ(PathBuilder::create("")->append("a")->build(), "/a");
    // A new separator applies to later parts only: a and b keep their slashes and c gets the dot.
    EXPECT_EQ(PathBuilder::create("root")->append("a")->append("b")->setSeprator(".")->append("c")->build(),
              "root/a/b.c");
    EXPECT_EQ(PathBuilder::create("r")->build(), "r");
}

} // namespace
