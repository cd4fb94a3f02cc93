/*
 * Runs the social file helpers against a real temporary folder, then checks which texts count as
 * Graph ids. The fixture points the engine's FileUtils singleton at its own folder before each
 * file test, so a path from getDocumentPath lands there. It destroys the singleton afterwards, so
 * a writable path or search path set in one test does not reach the next. The id test touches no
 * files and works from a table.
 */
#include "social/utils/FileUtils.h"
#include "social/utils/GraphIds.h"

#include "engine/storage/FileUtils.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using vorn::utils::FileUtils;
using vorn::utils::GraphIds;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Unformatted iterators keep whitespace and NUL bytes. A file that cannot be opened also reads
    // as "", so an empty result does not prove that the file exists.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body. With an empty folder path,
        // names such as "res" would resolve against the working directory.
        ASSERT_FALSE(_folder.path().empty());
        engine::FileUtils::getInstance()->setWritablePath(_folder.path());
    }
    void TearDown() override { engine::FileUtils::destroyInstance(); }

    TempFolder _folder;
};

TEST_F(FileUtilsTest, documents_live_in_the_writable_folder) {
    const std::string path = FileUtils::getDocumentPath("facebook.plist");
    EXPECT_EQ(path, engine::FileUtils::getInstance()->getWritablePath() + "/facebook.plist");
    EXPECT_TRUE(FileUtils::createFile("x", path));
    EXPECT_EQ(contents(_folder.path() + "facebook.plist"), "x");
}

TEST_F(FileUtilsTest, a_file_holds_exactly_the_bytes_given_and_replaces_the_old_one) {
    const std::string path = FileUtils::getDocumentPath("picture.png");
    // The explicit length is needed because the literal holds a NUL: built from the pointer alone,
    // the string would stop after four bytes instead of seven.
    const std::string bytes("\x89PNG\0\r\n", 7);
    // Longer than the seven bytes written next, so a write that did not truncate would leave a
    // visible tail.
    ASSERT_TRUE(FileUtils::createFile("a much longer earlier content", path));

    EXPECT_TRUE(FileUtils::createFile(bytes.data(), bytes.size(), path));
    EXPECT_EQ(contents(path), bytes);

    // A null pointer with size 0 is valid input and replaces the content with an empty file.
    EXPECT_TRUE(FileUtils::createFile(nullptr, 0, path));
    EXPECT_TRUE(FileUtils::isFileExist(path));
    EXPECT_EQ(contents(path), "");
}

TEST_F(FileUtilsTest, a_write_that_fails_is_reported_and_leaves_nothing_behind) {
    EXPECT_FALSE(FileUtils::createFile("x", FileUtils::getDocumentPath("missing-folder/file")));
    EXPECT_FALSE(FileUtils::isFileExist(_folder.path() + "missing-folder"));

    // The file cannot take the place of a folder: the write is made but
    // cannot be put in place.
    ASSERT_TRUE(FileUtils::createDirectory("taken"));
    EXPECT_FALSE(FileUtils::createFile("x", FileUtils::getDocumentPath("taken")));
    EXPECT_TRUE(std::filesystem::is_directory(_folder.path() + "taken"));
    // The one remaining entry is the folder "taken" itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder.path()), {}), 1)
        << "the temporary file must not stay behind";
}

TEST_F(FileUtilsTest, a_folder_is_created_once_and_only_when_its_parent_exists) {
    EXPECT_TRUE(FileUtils::createDirectory("facebook-images"));
    EXPECT_TRUE(FileUtils::isFileExist(FileUtils::getDocumentPath("facebook-images")));
    EXPECT_FALSE(FileUtils::createDirectory("facebook-images")) << "an existing folder is not created";
    EXPECT_FALSE(FileUtils::createDirectory("no/such/parent"));
    EXPECT_FALSE(FileUtils::isFileExist(_folder.path() + "no"));
}

TEST_F(FileUtilsTest, resources_resolve_through_the_search_paths) {
    std::filesystem::create_directories(_folder.path() + "res");
    std::ofstream(_folder.path() + "res/icon.png") << "i";
    engine::FileUtils::getInstance()->addSearchPath(_folder.path() + "res");
    // Compared as paths, so a doubled separator makes no difference.
    EXPECT_EQ(std::filesystem::path(FileUtils::getResourcePath("icon.png")),
              std::filesystem::path(_folder.path() + "res/icon.png"));
    EXPECT_EQ(FileUtils::getResourcePath("absent.png"), "");
}

TEST(GraphIdsTest, only_decimal_ids_are_accepted) {
    struct Row {
        const char* id;
        bool user;
        bool request;
    };
    // A user id is digits only; a request id may also be two digit runs joined by one underscore,
    // so "123_456" passes only as a request. The last row uses full-width digits, which must not
    // pass as decimal ones.
    const Row rows[] = {
        {"100004", true, true},
        {"0", true, true},
        {"", false, false},
        {"123_456", false, true},
        {"123_", false, false},
        {"_456", false, false},
        {"1_2_3", false, false},
        {"../etc", false, false},
        {"12/34", false, false},
        {"12 ", false, false},
        {"-12", false, false},
        {"12?width=1", false, false},
        {"１２", false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GraphIds::isUserId(row.id), row.user) << row.id;
        EXPECT_EQ(GraphIds::isRequestId(row.id), row.request) << row.id;
    }
}

} // namespace
