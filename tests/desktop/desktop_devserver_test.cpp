// The desktop program against the dev server (the ctest fixture's run, in
// KELVO_DEVSERVER_DIR), as `./kelvo play --headless` runs it.
#include "DesktopProgramTest.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

#include "engine/base/Value.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

class DesktopDevserver : public DesktopProgramTest {
protected:
    // Runs the program headless with the writable folder `data` until it
    // reaches the lobby, however many frames that takes, then stops it:
    // everything it printed.
    std::string runToLobby(const std::string& data, const std::string& extra = "") {
        std::vector<std::string> arguments = {"--headless", "--frames", "1000000000", "--data", data,
                                              "--server", ports.gateUrl()};
        if (!extra.empty()) {
            arguments.push_back(extra);
        }
        RunningProgram program(KELVO_DESKTOP_PROGRAM, arguments,
                               {kDesktopSanitizerOptions, "JAVA_TOOL_OPTIONS=-Djava.io.tmpdir=" + oldPlace.path()});
        program.waitForOutput("   Level ", std::chrono::seconds(120));
        program.stop();
        return program.output();
    }

    // The device id of the "[lobby] Player <id>" line; empty when none.
    static std::string lobbyPlayer(const std::string& log) {
        std::smatch found;
        static const std::regex line(R"(\[lobby\] Player (\S+) )");
        return std::regex_search(log, found, line) ? found[1].str() : std::string();
    }
};

// With only the pictures that exist (the default) and with placeholder art.
TEST_F(DesktopDevserver, a_headless_run_logs_in_and_reaches_the_lobby) {
    for (const char* art : {"", "--placeholder-art"}) {
        TempFolder data;
        const std::string printed = runToLobby(data.path(), art);
        EXPECT_FALSE(lobbyPlayer(printed).empty()) << art << printed;
        EXPECT_NE(printed.find("   Level "), std::string::npos) << art << printed;
    }
}

TEST_F(DesktopDevserver, the_player_is_kept_in_the_data_folder_two_folders_are_two_players_and_an_old_id_moves_in) {
    const std::string oldId = "3c9e2f41-7a5b-4d08-b1e6-92f0a4c7d5e3";
    std::ofstream(oldPlace.path() + "kelvo-device-id") << oldId;
    TempFolder first;
    TempFolder second;

    const std::string firstRun = runToLobby(first.path());
    EXPECT_EQ(lobbyPlayer(firstRun), oldId) << firstRun;
    EXPECT_EQ(fileText(first.path() + "kelvo-device-id"), oldId);
    EXPECT_FALSE(std::filesystem::exists(oldPlace.path() + "kelvo-device-id"));

    const std::string secondRun = runToLobby(second.path());
    const std::string secondId = lobbyPlayer(secondRun);
    EXPECT_FALSE(secondId.empty()) << secondRun;
    EXPECT_NE(secondId, oldId);
    EXPECT_EQ(fileText(second.path() + "kelvo-device-id"), secondId);

    EXPECT_EQ(lobbyPlayer(runToLobby(first.path())), oldId) << "the first folder keeps its player";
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

TEST_F(DesktopDevserver, a_remembered_social_login_is_reopened_and_the_players_details_fetched) {
    TempFolder folder;
    const std::string player = "100001"; // a person of the dev server's social stand-in
    leaveASignedInPlayer(folder.path(), player);

    // Stopped once it has reached the lobby, however many frames that takes.
    RunningProgram program(KELVO_DESKTOP_PROGRAM,
                           {"--headless", "--frames", "100000000", "--data", folder.path(), "--server", ports.gateUrl()},
                           {kDesktopSanitizerOptions, "JAVA_TOOL_OPTIONS=-Djava.io.tmpdir=" + oldPlace.path()});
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

TEST_F(DesktopDevserver, autoplay_enters_the_first_open_machine_through_its_loading_and_ends_with_its_json_line) {
    TempFolder data;
    const ProgramRun run = this->run(data.path(), "--autoplay 20");
    const JsonReport report = lastLineJson(run.out);
    ASSERT_NE(report, nullptr) << run.out << run.err;
    EXPECT_STREQ(json_string_value(json_object_get(report.get(), "machine")), "oz");
    for (const char* figure : {"spins", "coinsShown", "coinsServer", "sessions", "freeSpins", "bonusGames"}) {
        EXPECT_TRUE(json_is_integer(json_object_get(report.get(), figure))) << figure;
    }
    // The machine's package came from the server and was unzipped.
    EXPECT_TRUE(std::filesystem::exists(data.path() + "oz/image/bg.jpg")) << run.err;
    EXPECT_NE(run.err.find("[autoplay] entering \"oz\""), std::string::npos) << run.err;
}

TEST_F(DesktopDevserver, autoplay_plays_twenty_spins_and_shows_the_servers_coins) {
    TempFolder data;
    const ProgramRun run = this->run(data.path(), "--autoplay 20");
    const JsonReport report = lastLineJson(run.out);
    ASSERT_NE(report, nullptr) << run.out << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json_integer_value(json_object_get(report.get(), "spins")), 20);
    EXPECT_EQ(json_integer_value(json_object_get(report.get(), "sessions")), 20);
    EXPECT_EQ(json_integer_value(json_object_get(report.get(), "coinsShown")),
              json_integer_value(json_object_get(report.get(), "coinsServer")));
}

} // namespace
