// The desktop program against the dev server (the ctest fixture's run, in
// KELVO_DEVSERVER_DIR), as `./kelvo play --headless` runs it.
#include "support/PrivateDevserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// What the program prints, standard output and error together.
std::string runProgram(const std::string& arguments) {
    const std::string command = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 '" +
                                std::string(KELVO_DESKTOP_PROGRAM) + "' " + arguments + " 2>&1";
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

// With placeholder art (the default) and with only the pictures that exist.
TEST(DesktopDevserver, a_headless_run_logs_in_and_reaches_the_lobby) {
    const char* dir = std::getenv("KELVO_DEVSERVER_DIR");
    if (!dir) {
        GTEST_SKIP() << "KELVO_DEVSERVER_DIR is not set: run through ctest";
    }
    DevserverPorts ports;
    ASSERT_TRUE(ports.read(dir)) << "no ports.json in " << dir;
    for (const char* art : {"", " --no-placeholder-art"}) {
        TempFolder folder;
        const std::string output = runProgram("--headless --frames 30000 --data '" + folder.path() + "' --server '" +
                                              ports.gateUrl() + "'" + art);
        EXPECT_NE(output.find("[lobby] Player "), std::string::npos) << art << output;
        EXPECT_NE(output.find("   Level "), std::string::npos) << art << output;
    }
}

} // namespace
