// A game killed (SIGKILL) between the store's success and the server's reply,
// then the desktop program started again on its data folder, against the
// dev server (the ctest fixture's run): the paid package is credited once
// and only once, by the replay, and the store never loses the purchase.
#include "support/PrivateDevserver.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kSanitizerOptions = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
constexpr long long kTier1Coins = 20000;

// The purchases the store stand-in holds unconsumed in `folder`: one line each.
int heldByTheStore(const std::string& folder) {
    std::ifstream file(folder + "kelvo-store-purchases");
    int lines = 0;
    for (std::string line; std::getline(file, line);) {
        lines += line.empty() ? 0 : 1;
    }
    return lines;
}

long long coinsIn(const std::string& output) {
    const size_t at = output.find("COINS ");
    return at == std::string::npos ? -1 : std::stoll(output.substr(at + 6));
}

// The server's coins for the device of `folder`.
long long serverCoins(const std::string& folder) {
    RunningProgram child(KELVO_PURCHASE_CHILD, {folder, "coins"}, {kSanitizerOptions});
    EXPECT_TRUE(child.waitForOutput("COINS ", std::chrono::seconds(120))) << child.output();
    child.stop();
    return coinsIn(child.output());
}

TEST(PurchaseKill, a_game_killed_before_the_servers_reply_credits_the_package_once_when_started_again) {
    DevserverPorts ports;
    const std::string unusable = useFixtureDevserver(ports);
    if (!unusable.empty()) {
        GTEST_SKIP() << unusable;
    }
    struct Case {
        const char* killedAt;
        // What the server answers the replay: it never saw the purchase, or had applied it.
        const char* replayed;
    };
    const Case cases[] = {
        {"unsent", "kelvo.coins.tier1 applied by the server (code 200)"},
        {"reply-lost", "kelvo.coins.tier1 applied by the server (code 503)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killedAt);
        TempFolder data;
        RunningProgram buying(KELVO_PURCHASE_CHILD, {data.path(), c.killedAt}, {kSanitizerOptions});
        ASSERT_TRUE(buying.waitForOutput("KILL-POINT", std::chrono::seconds(120))) << buying.output();
        const long long before = coinsIn(buying.output());
        buying.kill();
        EXPECT_EQ(heldByTheStore(data.path()), 1) << "the paid purchase was lost";

        const std::vector<std::string> arguments = {"--headless", "--frames", "100000000", "--data", data.path(),
                                                    "--server", ports.gateUrl()};
        RunningProgram again(KELVO_DESKTOP_PROGRAM, arguments, {kSanitizerOptions});
        ASSERT_TRUE(again.waitForOutput("kelvo.coins.tier1 consumed", std::chrono::seconds(120))) << again.output();
        again.stop();
        EXPECT_NE(again.output().find(c.replayed), std::string::npos) << again.output();
        EXPECT_EQ(heldByTheStore(data.path()), 0);

        EXPECT_EQ(serverCoins(data.path()), before + kTier1Coins);
    }
}

} // namespace
