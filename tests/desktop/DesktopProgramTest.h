#pragma once

// The desktop program run to its end against the ctest fixture's dev server
// (its run folder in KELVO_DEVSERVER_DIR), as `./kelvo play --headless` runs
// it: its exit status, its standard output and error, and the automatic
// player's JSON line. Its Java side gets a java.io.tmpdir of the test's own,
// so no run touches the machine's.
#include "support/PrivateDevserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The program starts a JVM, which handles its own SIGSEGVs and whose
// allocations LeakSanitizer would report.
inline const char* const kDesktopSanitizerOptions =
    "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

inline std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("KELVO_DEVSERVER_DIR");
        if (!dir) {
            GTEST_SKIP() << "KELVO_DEVSERVER_DIR is not set: run through ctest";
        }
        ASSERT_TRUE(ports.read(dir)) << "no ports.json in " << dir;
    }

    // Runs the program headless on the fixture's server with the writable folder `data`.
    ProgramRun run(const std::string& data, const std::string& arguments) {
        const std::string errors = scratch.path() + "stderr";
        const std::string command = "JAVA_TOOL_OPTIONS='-Djava.io.tmpdir=" + oldPlace.path() + "' " +
                                    kDesktopSanitizerOptions + " '" + KELVO_DESKTOP_PROGRAM +
                                    "' --headless --data '" + data + "' --server '" + ports.gateUrl() + "' " +
                                    arguments + " 2>'" + errors + "'";
        ProgramRun result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            return result;
        }
        std::array<char, 4096> buffer;
        while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
            result.out.append(buffer.data(), read);
        }
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.err = fileText(errors);
        return result;
    }

    DevserverPorts ports;
    // The Java side's java.io.tmpdir: where an older Java side kept its files.
    TempFolder oldPlace;
    TempFolder scratch;
};

using JsonReport = std::unique_ptr<json_t, void (*)(json_t*)>;

// The automatic player's last line on standard output, as JSON; null when it is none.
inline JsonReport lastLineJson(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return JsonReport(json_loads(text.substr(text.rfind('\n') + 1).c_str(), 0, nullptr), json_decref);
}
