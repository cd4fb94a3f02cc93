/*
 * Checks how an archive is unpacked into a folder and which status each kind of trouble gives. A
 * test describes its entries, the fixture builds a zip from them inside a temporary folder and
 * unpacks it into a subfolder beside it, and the test then reads the files back or lists what was
 * written. Faults of the archive itself, exceeded limits included, are kept apart from local file
 * trouble and from cancelling.
 */
#include "app/PackageArchive.h"

#include "ZipBuilder.h"
#include "engine/runtime/WorkerToken.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using slots_kelvo::PackageLimits;
using slots_kelvo::UnzipResult;
using slots_kelvo::UnzipStatus;
using slots_kelvo::unzipPackage;

// A missing file reads as an empty string, so comparing with expected text also proves that the
// file exists.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the archive is opened again.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The archive lives beside the folder it unzips into, both below one temporary folder.
class PackageArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        fs::create_directories(into);
    }

    UnzipResult unzip(const std::vector<ZipEntry>& entries, const PackageLimits& limits = PackageLimits()) {
        // Each call writes the same archive path anew, so a test may unzip several archives in
        // turn. What earlier calls unpacked stays in the folder.
        EXPECT_FALSE(makeZip(entries, archive).empty());
        return unzipPackage(archive, into, limits);
    }

    // Every path below the temporary folder but the archive and the folder itself.
    std::vector<std::string> everythingWritten() const {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(temp.path())) {
            // Leaves the path relative to the temporary folder: a file a.txt unpacked there is
            // listed as "into/a.txt", and one that escaped as plain "a.txt".
            std::string path = entry.path().string().substr(temp.path().size());
            if (path != "package.zip" && path != "into") {
                paths.push_back(path);
            }
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Must stay declared before the two paths, which are built from it when the members are
    // initialised in this order.
    TempFolder temp;
    const std::string archive = temp.path() + "package.zip";
    const std::string into = temp.path() + "into/";
};

TEST_F(PackageArchiveTest, files_without_folder_entries_unzip_into_new_folders) {
    // The picture's folders have no entries of their own and must be made on the way, while
    // "music/" is an entry for an empty folder.
    UnzipResult result = unzip({{"image/bg/a.png", "A"}, {"config.json", "{}", true}, {"music/", ""}});

    EXPECT_EQ(result.status, UnzipStatus::Unzipped) << result.error;
    EXPECT_EQ(readFile(into + "image/bg/a.png"), "A");
    EXPECT_EQ(readFile(into + "config.json"), "{}");
    EXPECT_TRUE(fs::is_directory(into + "music"));
}

TEST_F(PackageArchiveTest, a_later_entry_of_the_same_name_replaces_the_earlier) {
    UnzipResult result = unzip({{"a.txt", "first"}, {"a.txt", "second"}});

    EXPECT_EQ(result.status, UnzipStatus::Unzipped) << result.error;
    EXPECT_EQ(readFile(into + "a.txt"), "second");
}

TEST_F(PackageArchiveTest, an_entry_leading_out_of_the_folder_fails_and_writes_nothing_outside) {
    const std::string outside = temp.path() + "evil.txt";
    // The names climb out directly, climb out after first going down, give an absolute path, or
    // end on a folder. "image/.." would lead back to the folder itself and is refused all the
    // same.
    const std::vector<std::string> names = {"../evil.txt", "image/../../evil.txt", outside, "..", "image/.."};
    for (const std::string& name : names) {
        UnzipResult result = unzip({{"good.txt", "ok"}, {name, "gotcha"}});

        EXPECT_EQ(result.status, UnzipStatus::BadArchive) << name;
        EXPECT_FALSE(fs::exists(outside)) << name;
        EXPECT_FALSE(fs::exists(temp.path() + "image")) << name;
    }
}

TEST_F(PackageArchiveTest, a_symbolic_link_entry_fails_before_anything_is_made_for_it) {
    // The link points at the temporary folder, so following it would put evil.txt outside. The
    // empty listing shows that neither the link nor the file was made.
    UnzipResult result = unzip({{"image", temp.path(), false, true}, {"image/evil.txt", "gotcha"}});

    EXPECT_EQ(result.status, UnzipStatus::BadArchive);
    EXPECT_EQ(everythingWritten(), std::vector<std::string>());
}

TEST_F(PackageArchiveTest, unreadable_archives_are_bad_archives) {
    const std::string good = makeZip({{"a.txt", "some stored bytes"}}, archive);
    ASSERT_FALSE(good.empty());
    std::string damaged = good;
    // Turns the first "s" into "S" (0x73 to 0x53). Sizes and headers still match, so the checksum
    // alone gives the change away. The search relies on the text lying uncompressed in the
    // archive.
    damaged[damaged.find("some stored bytes")] ^= 0x20;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A zip keeps its directory at the end, so the first half of a good archive has lost it.
    const Case cases[] = {
        {"not a zip", std::string(2000, 'x')},
        {"empty file", ""},
        {"cut before its directory", good.substr(0, good.size() / 2)},
        {"data that fails its checksum", damaged},
    };
    for (const Case& c : cases) {
        writeFile(archive, c.bytes);

        UnzipResult result = unzipPackage(archive, into, PackageLimits());

        EXPECT_EQ(result.status, UnzipStatus::BadArchive) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
    }
}

TEST_F(PackageArchiveTest, a_missing_archive_is_a_bad_archive) {
    EXPECT_EQ(unzipPackage(archive, into, PackageLimits()).status, UnzipStatus::BadArchive);
}

TEST_F(PackageArchiveTest, an_archive_past_the_limits_fails) {
    PackageLimits limits;
    limits.maxUnzippedBytes = 1 << 20;
    limits.maxEntries = 3;
    // The limit is 1048576 bytes and this entry unpacks to 1048577, one too many.
    const ZipEntry zeros{"zeros.bin", std::string((1 << 20) + 1, '\0'), true};
    const ZipEntry small{"a.txt", "a"};

    EXPECT_EQ(unzip({zeros}, limits).status, UnzipStatus::BadArchive);
    // Four entries of one name exceed a limit of three, so entries are counted and not distinct
    // files. Exactly three still pass.
    EXPECT_EQ(unzip({small, small, small, small}, limits).status, UnzipStatus::BadArchive);
    EXPECT_EQ(unzip({small, small, small}, limits).status, UnzipStatus::Unzipped);
}

TEST_F(PackageArchiveTest, a_file_that_cannot_be_created_is_a_local_failure) {
    // A folder already holds the file's name, so the file can't be opened for writing. The archive
    // is sound, hence a status other than BadArchive, with the name in the error.
    fs::create_directories(into + "config.json");

    UnzipResult result = unzip({{"config.json", "{}"}});

    EXPECT_EQ(result.status, UnzipStatus::LocalFailure);
    EXPECT_NE(result.error.find("config.json"), std::string::npos) << result.error;
}

} // namespace

namespace {

TEST_F(PackageArchiveTest, a_cancel_stops_the_unzip_before_its_next_entry) {
    ASSERT_FALSE(makeZip({{"a.txt", "first"}, {"b.txt", "second"}}, archive).empty());
    engine::WorkerToken token;
    // Cancelled before the unzip starts, so the stop comes ahead of the first entry and not even
    // a.txt is written.
    token.cancel();

    const UnzipResult result = unzipPackage(archive, into, PackageLimits(), &token);

    EXPECT_EQ(result.status, UnzipStatus::Cancelled);
    EXPECT_TRUE(everythingWritten().empty());
}

} // namespace
