// The game ended (SIGTERM, as a phone's system ends an app it sends away) at
// each moment it waits on the server: a private dev server holds the one
// request of that moment unanswered, and the program, under the sanitizers,
// ends cleanly within moments, with no finding, whatever it was waiting for.
#include "support/PrivateDevserver.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const kSanitizerOptions = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
// A guard against a hang, far above the second the game allows its workers:
// the time itself is printed, not held to a figure.
constexpr std::chrono::seconds kEndGuard{10};
constexpr std::chrono::seconds kMomentGuard{180};

std::string contents(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits until the server has held `what` (devserver/lib/holds.js).
bool heldBy(const PrivateDevserver& server, const std::string& what) {
    const auto giveUp = std::chrono::steady_clock::now() + kMomentGuard;
    while (contents(server.dir() + "/held").find(what) == std::string::npos) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

const char* const kFindings[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                 "UndefinedBehaviorSanitizer"};

void expectCleanEnd(const RunningProgram& game, const std::string& moment) {
    std::printf("[ leave    ] %s: ended %lld ms after SIGTERM\n", moment.c_str(),
                static_cast<long long>(game.timeToEnd().count()));
    EXPECT_TRUE(WIFEXITED(game.exitStatus())) << "ended by a signal: " << game.output();
    EXPECT_LT(game.timeToEnd(), kEndGuard) << game.output();
    for (const char* finding : kFindings) {
        EXPECT_EQ(game.output().find(finding), std::string::npos) << game.output();
    }
}

class LeaveAtAnyMoment : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.isUp()) {
            GTEST_SKIP() << "the private dev server did not start";
        }
    }

    // Holds `held` (a route or an HTTP path, see devserver/lib/holds.js).
    void hold(const std::string& held) {
        std::ofstream(server.dir() + "/hold") << held << "\n";
        std::ofstream(server.dir() + "/held", std::ios::trunc);
    }

    PrivateDevserver server{KELVO_DEVSERVER_SCRIPTS,
                            std::string("--test --heartbeat 1 --all-unlocked --content ") + KELVO_CONTENT_DIR};
};

TEST_F(LeaveAtAnyMoment, the_desktop_program_ends_cleanly_while_the_server_holds_each_step) {
    struct Case {
        const char* moment;
        // What the server holds, and what its held file then names.
        const char* hold;
        const char* held;
    };
    const Case cases[] = {
        {"the gate lookup", "/gate.json", "/gate.json"},
        {"the login chain", "connector.entryHandler.entry", "connector.entryHandler.entry"},
        {"a configuration download", "/themes/oz/oz_config.json", "/themes/oz/oz_config.json"},
        {"a package download", "/themes/oz/oz.zip half", "/themes/oz/oz.zip"},
        {"a spin waiting for its report", "casino.userHandler.update", "casino.userHandler.update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        hold(c.hold);
        TempFolder data;
        RunningProgram game(KELVO_DESKTOP_PROGRAM,
                            {"--headless", "--autoplay", "1", "--machine", "oz", "--data", data.path(), "--server",
                             server.ports().gateUrl()},
                            {kSanitizerOptions});
        ASSERT_TRUE(heldBy(server, c.held)) << game.output();
        game.stop();
        expectCleanEnd(game, c.moment);
    }
}

TEST_F(LeaveAtAnyMoment, a_game_ends_cleanly_while_the_server_holds_a_purchase) {
    hold("casino.purchaseHandler.applyPurchase");
    TempFolder data;
    RunningProgram game(KELVO_PURCHASE_CHILD, {data.path(), "leave"},
                        {kSanitizerOptions, "KELVO_GATE_URL=" + server.ports().gateUrl()});
    ASSERT_TRUE(game.waitForOutput("LEAVE-POINT", kMomentGuard)) << game.output();
    ASSERT_TRUE(heldBy(server, "casino.purchaseHandler.applyPurchase")) << game.output();
    game.stop();
    expectCleanEnd(game, "a purchase waiting for the server");
}

} // namespace
