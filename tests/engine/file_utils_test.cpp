/*
 * Checks path lookup, reading, folder handling and writing of the file utilities singleton against
 * a real temporary folder. Each test begins with that folder as the resource root and ends by
 * destroying the singleton, so search paths and cached lookups do not carry over. The tests on
 * atomic writes make a write fail at once, hit a size limit or die with its process, and then read
 * the target back. The last two do this in a forked child, while the parent judges what is left on
 * disk.
 */
#include "engine/storage/FileUtils.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using engine::FileUtils;

// Uses a plain stream so that the input of a test does not depend on the code it checks. The
// parent folder must exist already. The temporary stream closes at the end of the statement, so
// the text can be read as soon as this returns.
void writeRaw(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty path, root() + "a" would be just "a", and the tests would write into the
        // working directory.
        ASSERT_FALSE(_folder.path().empty());
        _files = FileUtils::getInstance();
        _files->setDefaultResourceRootPath(root());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    // Ends in a slash, so names are appended to it directly.
    const std::string& root() const { return _folder.path(); }
    // Makes root()/folder/name holding `text`.
    void place(const std::string& folder, const std::string& name, const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it. Creating a folder
        // that exists counts as success, so several files can be placed in the same one.
        ASSERT_TRUE(_files->createDirectory(root() + folder));
        writeRaw(root() + folder + "/" + name, text);
    }

    TempFolder _folder;
    FileUtils* _files = nullptr;
};

TEST_F(FileUtilsTest, relative_search_paths_resolve_under_the_root_with_a_trailing_slash) {
    _files->setSearchPaths({"first", "/abs/second/"});
    _files->addSearchPath("front", true);
    // "first" is already in the list, so this must neither add a second entry nor move the one
    // that is there.
    _files->addSearchPath("first");
    EXPECT_EQ(_files->getSearchPaths(),
              (std::vector<std::string>{root() + "front/", root() + "first/", "/abs/second/"}));
}

// "both.txt" lies in both folders and has to come from `a`, which is listed first, while
// "only-b.txt" falls through to `b` and "root.txt" to the root itself. A relative name found
// nowhere gives an empty string, but an absolute one comes back unchanged even if nothing exists
// there.
TEST_F(FileUtilsTest, names_resolve_through_search_paths_in_order_then_the_root) {
    place("a", "both.txt", "a");
    place("b", "both.txt", "b");
    place("b", "only-b.txt", "b");
    place("b/folder", "inner.txt", "");
    writeRaw(root() + "root.txt", "root");
    _files->setSearchPaths({"a", "b"});

    EXPECT_EQ(_files->fullPathForFilename("both.txt"), root() + "a/both.txt");
    EXPECT_EQ(_files->fullPathForFilename("only-b.txt"), root() + "b/only-b.txt");
    EXPECT_EQ(_files->fullPathForFilename("folder"), root() + "b/folder");
    EXPECT_EQ(_files->fullPathForFilename("root.txt"), root() + "root.txt");
    EXPECT_EQ(_files->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(_files->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_EQ(_files->getStringFromFile("both.txt"), "a");
    // Folders count as existing files here, so isDirectoryExist() is the call that tells the two
    // apart.
    EXPECT_TRUE(_files->isFileExist("folder"));
    EXPECT_TRUE(_files->isDirectoryExist("folder"));
    EXPECT_FALSE(_files->isDirectoryExist("only-b.txt"));
    EXPECT_FALSE(_files->isFileExist("missing.txt"));
}

TEST_F(FileUtilsTest, changing_search_paths_drops_cached_resolutions) {
    place("a", "x.txt", "a");
    place("b", "x.txt", "b");
    _files->setSearchPaths({"b"});
    ASSERT_EQ(_files->fullPathForFilename("x.txt"), root() + "b/x.txt");

    // The lookup above has already resolved "x.txt" to folder `b`. If that result outlived the
    // change of paths, the new front folder `a` would be ignored.
    _files->addSearchPath("a", true);
    EXPECT_EQ(_files->fullPathForFilename("x.txt"), root() + "a/x.txt");

    _files->setSearchPaths({"b"});
    EXPECT_EQ(_files->fullPathForFilename("x.txt"), root() + "b/x.txt");
}

TEST_F(FileUtilsTest, a_file_missing_at_first_lookup_is_found_once_it_exists) {
    _files->setSearchPaths({"a"});
    // Only successful lookups may be remembered: if this empty result were cached, the file placed
    // next would stay invisible. Folder `a` does not exist yet either when it becomes a search
    // path.
    ASSERT_EQ(_files->fullPathForFilename("late.txt"), "");
    place("a", "late.txt", "here");
    EXPECT_EQ(_files->getStringFromFile("late.txt"), "here");
}

TEST_F(FileUtilsTest, reads_give_every_byte_or_nothing) {
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The nine bytes also include 0xff, which is not valid in UTF-8, and a line feed,
    // so a conversion of text would show.
    std::string bytes("\0\x01\xff text\n", 9);
    ASSERT_TRUE(_files->writeStringToFile(bytes, root() + "bytes.bin"));
    EXPECT_EQ(_files->getStringFromFile("bytes.bin"), bytes);
    EXPECT_EQ(_files->getDataFromFile("bytes.bin"), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_EQ(_files->getStringFromFile("missing.bin"), "");
    EXPECT_TRUE(_files->getDataFromFile(root()).empty());
}

TEST_F(FileUtilsTest, folders_are_created_with_parents_listed_sorted_and_removed_recursively) {
    ASSERT_TRUE(_files->createDirectory(root() + "deep/er/est"));
    EXPECT_TRUE(_files->createDirectory(root() + "deep/er/est/"));
    writeRaw(root() + "deep/b.txt", "");
    writeRaw(root() + "deep/a.txt", "");
    // The link points to the root, which is above the folder being removed. A recursive removal
    // that followed it would go on to delete the whole test folder.
    ASSERT_EQ(::symlink(root().c_str(), (root() + "deep/er/link").c_str()), 0);
    // "link" is missing from the expected names because it lies one level down, in `er`, and the
    // listing does not descend.
    EXPECT_EQ(_files->listFiles(root() + "deep"), (std::vector<std::string>{"a.txt", "b.txt", "er"}));

    EXPECT_TRUE(_files->removeFile(root() + "deep/a.txt"));
    EXPECT_FALSE(_files->removeFile(root() + "deep/a.txt"));
    EXPECT_TRUE(_files->removeDirectory(root() + "deep"));
    EXPECT_FALSE(_files->isDirectoryExist(root() + "deep"));
    // The link was removed, not followed.
    EXPECT_TRUE(_files->isDirectoryExist(root()));
    EXPECT_TRUE(_files->listFiles(root() + "deep").empty());
}

TEST_F(FileUtilsTest, a_folder_below_a_regular_file_cannot_be_created) {
    writeRaw(root() + "plain", "");
    EXPECT_FALSE(_files->createDirectory(root() + "plain/sub"));
}

TEST_F(FileUtilsTest, the_writable_folder_is_created_on_first_use) {
    _files->setWritablePath(root() + "save/games");
    // The path was set without a trailing slash and comes back with one. Asking for it is what
    // creates the folder, including the missing parent `save`.
    EXPECT_EQ(_files->getWritablePath(), root() + "save/games/");
    EXPECT_TRUE(_files->isDirectoryExist(root() + "save/games"));
}

TEST_F(FileUtilsTest, the_writable_folder_defaults_to_the_environment) {
    // Values are relative to the root, and a null pointer means that the variable is unset. The
    // first variable is used as it stands and wins over the second, while the other two locations
    // get a subfolder of the application's own.
    struct Case {
        const char* writable;
        const char* dataHome;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"w/", "d", root() + "w/"},
        {nullptr, "d", root() + "d/kelvo-slots/"},
        {nullptr, nullptr, root() + "home/.local/share/kelvo-slots/"},
    };
    ::setenv("HOME", (root() + "home").c_str(), 1);
    for (const Case& each : cases) {
        auto set = [this](const char* name, const char* value) {
            value ? ::setenv(name, (root() + value).c_str(), 1) : ::unsetenv(name);
        };
        set("KELVO_WRITABLE_PATH", each.writable);
        set("XDG_DATA_HOME", each.dataHome);
        // A new instance is needed in each round, so that no writable path worked out under the
        // previous environment is kept. From here on `_files` points to a destroyed object, which
        // is why the check goes through getInstance().
        FileUtils::destroyInstance();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), each.expected);
    }
}

// --- atomic writes ---

TEST_F(FileUtilsTest, a_write_replaces_the_old_content_and_keeps_its_permissions) {
    std::string path = root() + "save.dat";
    // The old text is longer than the new one, so writing over it without shortening the file
    // would leave a visible tail.
    writeRaw(path, "old content that is longer");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(_files->writeStringToFile("new", path));
    EXPECT_EQ(_files->getStringFromFile(path), "new");
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The listing shows that no helper file is left next to the target after a successful write.
    EXPECT_EQ(_files->listFiles(root()), std::vector<std::string>{"save.dat"});
}

TEST_F(FileUtilsTest, a_failed_write_returns_false_and_leaves_nothing_behind) {
    writeRaw(root() + "plain", "");
    ASSERT_TRUE(_files->createDirectory(root() + "taken/inside"));
    // The targets fail for different reasons: the parent folder is missing, the parent is a
    // regular file, the target is a folder with content, and the name ends in a slash. The
    // listings below must be the same after each.
    const std::vector<std::string> targets = {
        root() + "missing/save.dat",
        root() + "plain/save.dat",
        root() + "taken",
        root() + "folder-path/",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(_files->writeStringToFile("content", target));
        EXPECT_EQ(_files->listFiles(root()), (std::vector<std::string>{"plain", "taken"}));
        EXPECT_EQ(_files->listFiles(root() + "taken"), std::vector<std::string>{"inside"});
    }
}

// A write that runs out of room midway (here: a file size limit) must not touch the old file.
TEST_F(FileUtilsTest, a_write_failing_midway_keeps_the_old_file_exactly) {
    std::string path = root() + "save.dat";
    writeRaw(path, "old");
    // The size limit applies to a whole process, so it is set in a child and does not affect later
    // tests.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. Ignored, it lets the write call fail with an
        // error that the code has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The text is 1 MiB against a limit of 64 KiB, so the write cannot finish. The exit code
        // is 0 when the failure was reported and 1 when success was claimed. Leaving through
        // _exit() keeps the child from running the exit handlers and destructors it copied from
        // the parent.
        bool written = FileUtils::getInstance()->writeStringToFile(std::string(1 << 20, 'n'), path);
        ::_exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write claimed success";
    EXPECT_EQ(_files->getStringFromFile(path), "old");
    EXPECT_EQ(_files->listFiles(root()), std::vector<std::string>{"save.dat"});
}

// A child rewrites a large file with alternating content until it is killed;
// whenever that happens, the file holds one whole version.
TEST_F(FileUtilsTest, a_write_killed_at_any_moment_leaves_one_whole_version) {
    const std::string path = root() + "big.dat";
    // The versions differ in both letter and length, 2 MiB against 3 MiB, so a truncated or mixed
    // file equals neither of them.
    const std::string versions[] = {std::string(2 << 20, 'a'), std::string(3 << 20, 'b')};
    ASSERT_TRUE(_files->writeStringToFile(versions[0], path));

    const int delaysMicros[] = {0, 500, 2000, 5000, 11000, 23000};
    for (int delay : delaysMicros) {
        // The child uses this pipe to say that its first write is done, so the delays count from a
        // moment when it is certainly in its loop.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Round 1 writes the `b` version, round 2 the `a` version and so on. The loop has no
            // exit, since the parent ends the child with a signal.
            for (unsigned round = 1;; ++round) {
                FileUtils::getInstance()->writeStringToFile(versions[round % 2], path);
                if (round == 1) {
                    (void)!::write(ready[1], "x", 1);
                }
            }
        }
        ::close(ready[1]);
        char signal = 0;
        // The parent has closed its own writing end, so if the child dies early this read returns
        // 0 and fails the test instead of waiting forever.
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is read, or it could still be replacing it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        SCOPED_TRACE(delay);
        std::string content = _files->getStringFromFile(path);
        EXPECT_TRUE(content == versions[0] || content == versions[1]) << "partial file of " << content.size();
    }
}

} // namespace
