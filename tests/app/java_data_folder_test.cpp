// Where the Java side keeps its files: the data folder the starting program
// names, and the one move of what an older Java side kept in java.io.tmpdir.
// Each case restarts the Java side afresh (JavaSideRestart) after pointing
// both places at folders of its own.
#include "AppJvm.h"

#include "engine/jni/JniHelper.h"
#include "support/JvmTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

using engine::JniHelper;

const char* const kRestart = "com/brontek/slots/kelvo/test/JavaSideRestart";
const char* const kIdFile = "kelvo-device-id";
const char* const kPurchasesFile = "kelvo-store-purchases";
// Both ids have the form isUuid accepts and they differ, so an answered id tells which folder it
// came from.
const char* const kOldId = "0f8e5a52-6c1b-4d6e-9a3c-2b7d4e1f9a10";
const char* const kDataId = "5b1d7c3e-8f2a-4e9b-a6d0-c4e2f1b3a587";
// The two purchase lines differ in their first field alone, so comparing whole files shows whose
// purchases ended up in the data folder.
const char* const kOldPurchases = "b2t1 b3Jk ZGF0YQ== c2ln\n";
const char* const kDataPurchases = "ZGF0YQ== b3Jk ZGF0YQ== c2ln\n";

::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(new kelvo_test::JvmTestEnvironment({KELVO_APP_TEST_JAR}));

// System.setProperty returns the previous value as a string, hence the string call; the result is
// dropped.
void setProperty(const char* key, const std::string& value) {
    JniHelper::callStaticStringMethod("java/lang/System", "setProperty", key, value);
}

// The device id the Java side answers when started with these two folders.
std::string deviceIdWith(const std::string& dataFolder, const std::string& oldPlace) {
    // Both properties are set before the restart on every call, since system properties outlive
    // the call and would otherwise still name the folders of the previous case.
    setProperty("kelvo.data.dir", dataFolder);
    setProperty("java.io.tmpdir", oldPlace);
    return JniHelper::callStaticStringMethod(kRestart, "deviceIdAfterRestart");
}

void write(const std::string& path, const char* text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the Java side opens the file. Nothing is added to the text, not even a newline.
    std::ofstream(path, std::ios::trunc) << text;
}

bool isUuid(const std::string& text) {
    // regex_match must match the whole text, so a trailing newline, capital hex digits or "not an
    // id" all fail.
    return std::regex_match(text, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
}

TEST(JavaDataFolder, the_files_of_the_old_place_move_once_into_a_data_folder_without_an_id_and_replace_nothing) {
    // A nullptr among the four file texts means that file is not written at all. An empty
    // purchasesAfter stands for a data folder that ends without purchases.
    const struct {
        const char* what;
        const char* oldId;
        const char* oldPurchases;
        const char* dataId;
        const char* dataPurchases;
        // "old", "data" or "new": whose id the player keeps.
        const char* keeps;
        // False also covers the case where the old file never existed, as in the last row.
        bool oldIdStays;
        bool oldPurchasesStay;
        const char* purchasesAfter;
    } cases[] = {
        {"the old id and its purchases move", kOldId, kOldPurchases, nullptr, nullptr, "old", false, false,
         kOldPurchases},
        {"the old id moves without purchases", kOldId, nullptr, nullptr, nullptr, "old", false, false, ""},
        {"a folder with an id of its own keeps it", kOldId, kOldPurchases, kDataId, kDataPurchases, "data", true,
         true, kDataPurchases},
        {"purchases already in the folder are not replaced", kOldId, kOldPurchases, nullptr, kDataPurchases, "old",
         false, true, kDataPurchases},
        {"a damaged old id stays where it is", "not an id", kOldPurchases, nullptr, nullptr, "new", true, true, ""},
        {"nothing in the old place", nullptr, nullptr, nullptr, nullptr, "new", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for each row, so no id moved by one row can be found by the next. File names
        // are appended directly, so path() has to end with a separator.
        TempFolder oldPlace;
        TempFolder data;
        const auto put = [](const std::string& path, const char* text) {
            if (text) {
                write(path, text);
            }
        };
        put(oldPlace.path() + kIdFile, c.oldId);
        put(oldPlace.path() + kPurchasesFile, c.oldPurchases);
        put(data.path() + kIdFile, c.dataId);
        put(data.path() + kPurchasesFile, c.dataPurchases);

        const std::string id = deviceIdWith(data.path(), oldPlace.path());
        const std::string keeps = c.keeps;
        if (keeps == "old") {
            EXPECT_EQ(id, kOldId);
        } else if (keeps == "data") {
            EXPECT_EQ(id, kDataId);
        } else {
            // A newly made id can't be known beforehand, so its form is checked, and that it is
            // not the old one.
            EXPECT_TRUE(isUuid(id)) << id;
            EXPECT_NE(id, kOldId);
        }
        // An exact comparison: the file holds the id with nothing after it.
        EXPECT_EQ(readFile(data.path() + kIdFile), id) << "the id is kept in the data folder";
        EXPECT_EQ(readFile(data.path() + kPurchasesFile), c.purchasesAfter);
        EXPECT_EQ(std::filesystem::exists(oldPlace.path() + kIdFile), c.oldIdStays);
        EXPECT_EQ(std::filesystem::exists(oldPlace.path() + kPurchasesFile), c.oldPurchasesStay);
        // Started again, the player is the same.
        EXPECT_EQ(deviceIdWith(data.path(), oldPlace.path()), id);
    }
}

TEST(JavaDataFolder, two_data_folders_are_two_players) {
    TempFolder oldPlace;
    TempFolder first;
    TempFolder second;
    // One old id for two folders: the first start moves it into the first folder, which leaves the
    // second start nothing to take, so that one makes an id of its own.
    write(oldPlace.path() + kIdFile, kOldId);
    const std::string firstId = deviceIdWith(first.path(), oldPlace.path());
    const std::string secondId = deviceIdWith(second.path(), oldPlace.path());
    EXPECT_EQ(firstId, kOldId) << "the first folder started takes the old player";
    EXPECT_TRUE(isUuid(secondId)) << secondId;
    EXPECT_NE(secondId, firstId);
    // Going back to the first folder after the second has run shows that each id is read from its
    // folder, not remembered from the last start.
    EXPECT_EQ(deviceIdWith(first.path(), oldPlace.path()), firstId);
    EXPECT_EQ(deviceIdWith(second.path(), oldPlace.path()), secondId);
}

} // namespace
