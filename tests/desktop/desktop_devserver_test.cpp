// The desktop program against the dev server (the ctest fixture's run, in
// KELVO_DEVSERVER_DIR), as `./kelvo play --headless` runs it.
#include "support/PrivateDevserver.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

#include "engine/base/Value.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The program starts a JVM, which handles its own SIGSEGVs and whose
// allocations LeakSanitizer would report.
const char* const kSanitizerOptions = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

// What the program prints, standard output and error together.
std::string runProgram(const std::string& arguments) {
    const std::string command =
        std::string(kSanitizerOptions) + " '" + std::string(KELVO_DESKTOP_PROGRAM) + "' " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return output;
    }
    std::array<char, 4096> buffer;
    while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), read);
    }
    pclose(pipe);
    return output;
}

TEST(DesktopDevserver, a_headless_run_logs_in_and_reaches_the_lobby) {
    DevserverPorts ports;
    const std::string unusable = useFixtureDevserver(ports);
    if (!unusable.empty()) {
        GTEST_SKIP() << unusable;
    }
    TempFolder folder;
    const std::string output =
        runProgram("--headless --frames 30000 --data '" + folder.path() + "' --server '" + ports.gateUrl() + "'");
    EXPECT_NE(output.find("[lobby] Player "), std::string::npos) << output;
    EXPECT_NE(output.find("   Level "), std::string::npos) << output;
}

// What an earlier run of the game leaves in its data folder after the player
// signed in: the social id in the game's settings, and the platform's
// remembered login (our Java session's token cache).
void leaveASignedInPlayer(const std::string& dataFolder, const std::string& socialId) {
    engine::FileUtils::getInstance()->setWritablePath(dataFolder);
    engine::UserDefault::getInstance()->setStringForKey("fb_id", socialId);
    engine::UserDefault::destroyInstance();
    std::ofstream(dataFolder + "social-session.properties") << "user=" << socialId << "\npermissions=email,user_friends\n";
}

TEST(DesktopDevserver, a_remembered_social_login_is_reopened_and_the_players_details_fetched) {
    DevserverPorts ports;
    const std::string unusable = useFixtureDevserver(ports);
    if (!unusable.empty()) {
        GTEST_SKIP() << unusable;
    }
    TempFolder folder;
    const std::string player = "100001"; // a person of the dev server's social stand-in
    leaveASignedInPlayer(folder.path(), player);

    // Stopped once it has reached the lobby, however many frames that takes.
    RunningProgram program(KELVO_DESKTOP_PROGRAM,
                           {"--headless", "--frames", "100000000", "--data", folder.path(), "--server", ports.gateUrl()},
                           {kSanitizerOptions});
    ASSERT_TRUE(program.waitForOutput("[lobby] Player ", std::chrono::seconds(120))) << program.output();
    program.stop();

    // Only an open session gets the player from the Graph stand-in.
    const engine::ValueMap stored = engine::FileUtils::getInstance()->getValueMapFromFile(folder.path() + "facebook.plist");
    const auto userId = stored.find("__user_id__");
    ASSERT_NE(userId, stored.end()) << "the player was never fetched\n" << program.output();
    EXPECT_EQ(userId->second.asString(), player);
    const engine::Value& profile = stored.at("__profiles__").asValueMap().at(player);
    EXPECT_EQ(profile.asValueMap().at("name").asString(), "Mira Kovan");
    // The loading's refresh succeeded: it asks for the player's picture.
    EXPECT_NE(program.output().find("PhotoLoader::download url:http://127.0.0.1:" + std::to_string(ports.http) +
                                    "/graph/" + player + "/picture?width=128&height=128"),
              std::string::npos)
        << program.output();
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "social-session.properties")) << "the login was dropped";
}

} // namespace
