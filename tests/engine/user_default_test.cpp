/*
 * Tests the UserDefault key-value store, a single instance whose database lies in the writable
 * folder of FileUtils. The fixture sets that folder before the store is first used. Destroying the
 * instance and getting it again stands for a restart, so tests can tell values that reached the
 * disk from values held in memory. Further tests cover defaults, conversion between kinds and a
 * database that cannot open.
 */
#include "engine/storage/UserDefault.h"

#include "engine/storage/FileUtils.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::FileUtils;
using engine::UserDefault;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_folder.path().empty());
        FileUtils::getInstance()->setWritablePath(_folder.path());
    }
    void TearDown() override {
        // Both instances would outlive the test, so they are dropped here to keep the next one
        // from meeting this one's values and folder.
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }
    // Closes and reopens the store, as a restart of the game would.
    UserDefault* reopen() {
        // Pointers to the store taken before this call are dead afterwards; callers must go on
        // with the returned one.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    TempFolder _folder;
};

TEST_F(UserDefaultTest, a_value_set_right_before_the_process_is_killed_is_there_after_restart) {
    // The fork comes before any use of the store, so the child opens the database itself and the
    // parent opens its own only after the child is dead. An open SQLite connection must not be
    // carried across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault::getInstance()->setIntegerForKey("coins", 1234);
        UserDefault::getInstance()->setStringForKey("player", "sam");
        // SIGKILL cannot be caught, so no destructor, exit handler or flush runs. Both values must
        // have been written by the time their set calls returned.
        std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("coins"), 1234);
    EXPECT_EQ(store->getStringForKey("player"), "sam");
}

TEST_F(UserDefaultTest, every_kind_reads_back_after_reopening) {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("sound", true);
    store->setIntegerForKey("level", -42);
    store->setFloatForKey("volume", 0.1f);
    store->setDoubleForKey("ratio", 0.1);
    // The length of 11 bytes counts the two-byte é and keeps the zero byte inside the string;
    // without it the text would stop after six bytes.
    store->setStringForKey("name", std::string("caf\xc3\xa9 \0 end", 11));
    store->setIntegerForKey("level", 7);
    store->setIntegerForKey("gone", 5);
    store->deleteValueForKey("gone");
    store->flush();

    store = reopen();
    EXPECT_TRUE(store->getBoolForKey("sound"));
    EXPECT_EQ(store->getIntegerForKey("level"), 7);
    // Compared exactly: 0.1 has no exact binary form, so a float or double stored with too few
    // digits would fail.
    EXPECT_EQ(store->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(store->getStringForKey("name"), std::string("caf\xc3\xa9 \0 end", 11));
    EXPECT_EQ(store->getIntegerForKey("gone", -1), -1);
}

TEST_F(UserDefaultTest, missing_keys_give_the_default) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_FALSE(store->getBoolForKey("none"));
    EXPECT_TRUE(store->getBoolForKey("none", true));
    EXPECT_EQ(store->getIntegerForKey("none"), 0);
    EXPECT_EQ(store->getIntegerForKey("none", 9), 9);
    EXPECT_EQ(store->getFloatForKey("none", 2.5f), 2.5f);
    EXPECT_EQ(store->getDoubleForKey("none", -1.25), -1.25);
    EXPECT_EQ(store->getStringForKey("none"), "");
    EXPECT_EQ(store->getStringForKey("none", "fallback"), "fallback");
}

// Each row stores one value, then reads it under every kind; a default of -7
// (or true, or "?") marks a value that does not convert.
TEST_F(UserDefaultTest, values_read_under_another_kind_are_converted) {
    struct Case {
        const char* name;
        void (*set)(UserDefault*);
        bool asBool;
        int asInteger;
        double asDouble;
        const char* asString;
    };
    // Conversion to int drops the fraction, so -2.75 gives -2, and falls back to the default when
    // out of range, as with 1e20 or 2^32. Text must be a number as a whole: "12abc" gives the
    // default. The float row expects 0.1 as a double, not the longer value that widening 0.1f
    // would give.
    const Case cases[] = {
        {"integer", [](UserDefault* s) { s->setIntegerForKey("k", 12); }, true, 12, 12.0, "12"},
        {"zero", [](UserDefault* s) { s->setIntegerForKey("k", 0); }, false, 0, 0.0, "0"},
        {"bool", [](UserDefault* s) { s->setBoolForKey("k", true); }, true, 1, 1.0, "1"},
        {"double", [](UserDefault* s) { s->setDoubleForKey("k", -2.75); }, true, -2, -2.75, "-2.75"},
        {"float", [](UserDefault* s) { s->setFloatForKey("k", 0.1f); }, true, 0, 0.1, "0.1"},
        {"huge double", [](UserDefault* s) { s->setDoubleForKey("k", 1e20); }, true, -7, 1e20, "1e+20"},
        {"integer text", [](UserDefault* s) { s->setStringForKey("k", "12"); }, true, 12, 12.0, "12"},
        {"real text", [](UserDefault* s) { s->setStringForKey("k", "3.5"); }, true, 3, 3.5, "3.5"},
        {"true text", [](UserDefault* s) { s->setStringForKey("k", "true"); }, true, -7, -7.0, "true"},
        {"false text", [](UserDefault* s) { s->setStringForKey("k", "false"); }, false, -7, -7.0, "false"},
        {"word", [](UserDefault* s) { s->setStringForKey("k", "12abc"); }, true, -7, -7.0, "12abc"},
        {"empty text", [](UserDefault* s) { s->setStringForKey("k", ""); }, true, -7, -7.0, ""},
        {"too big for int", [](UserDefault* s) { s->setStringForKey("k", "4294967296"); }, true, -7, 4294967296.0,
         "4294967296"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // All cases share one folder and the key "k", so the last case's value is still stored
        // here until set replaces it.
        UserDefault* store = reopen();
        each.set(store);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(store->getBoolForKey("k", true), each.asBool);
            EXPECT_EQ(store->getIntegerForKey("k", -7), each.asInteger);
            EXPECT_EQ(store->getDoubleForKey("k", -7.0), each.asDouble);
            EXPECT_EQ(store->getStringForKey("k", "?"), each.asString);
            // The same answers come from the database after a restart.
            store = reopen();
        }
    }
}

TEST_F(UserDefaultTest, the_store_keeps_values_in_memory_when_its_database_cannot_open) {
    // An ordinary file now takes the name "plain", so no folder "plain/sub" can exist and the
    // database has nowhere to open.
    std::ofstream(_folder.path() + "plain") << "";
    FileUtils::getInstance()->setWritablePath(_folder.path() + "plain/sub");
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 5);
    store->setStringForKey("name", "sam");
    // Deleting must work on the values in memory too, so the read below gets its default.
    store->deleteValueForKey("name");
    store->flush();
    EXPECT_EQ(store->getIntegerForKey("coins"), 5);
    EXPECT_EQ(store->getStringForKey("name", "none"), "none");
}

TEST_F(UserDefaultTest, a_reopened_store_follows_the_new_writable_folder) {
    UserDefault::getInstance()->setIntegerForKey("coins", 5);
    FileUtils::getInstance()->setWritablePath(_folder.path() + "other");
    UserDefault* store = reopen();
    EXPECT_EQ(store->getIntegerForKey("coins", -1), -1);
    // The test never creates "other" and gives its path without a closing slash, so finding the
    // database there shows that both were taken care of.
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(_folder.path() + "other/UserDefault.sqlite"));
}

} // namespace
