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
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string fromBase64(const std::string& text) {
    static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned int bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t digit = kDigits.find(c);
        if (digit == std::string::npos) {
            break;
        }
        bits = (bits << 6) | static_cast<unsigned int>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    return bytes;
}

const char* const kSanitizerOptions = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
constexpr long long kTier1Coins = 20000;

// The purchases the store stand-in holds unconsumed in `folder`: a line each,
// of four base64 fields (product id, order id, purchase data, signature).
std::vector<std::vector<std::string>> heldByTheStore(const std::string& folder) {
    std::ifstream file(folder + "kelvo-store-purchases");
    std::vector<std::vector<std::string>> held;
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> fields;
        std::istringstream words(line);
        for (std::string field; words >> field;) {
            fields.push_back(fromBase64(field));
        }
        if (!fields.empty()) {
            held.push_back(fields);
        }
    }
    return held;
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
        const auto held = heldByTheStore(data.path());
        ASSERT_EQ(held.size(), 1u) << "the paid purchase was lost";
        ASSERT_EQ(held[0].size(), 4u);
        const std::string& orderId = held[0][1];
        const std::string& signature = held[0][3];

        const std::vector<std::string> arguments = {"--headless", "--frames", "100000000", "--data", data.path(),
                                                    "--server", ports.gateUrl()};
        RunningProgram again(KELVO_DESKTOP_PROGRAM, arguments, {kSanitizerOptions});
        ASSERT_TRUE(again.waitForOutput("kelvo.coins.tier1 consumed", std::chrono::seconds(120))) << again.output();
        again.stop();
        EXPECT_NE(again.output().find(c.replayed), std::string::npos) << again.output();
        EXPECT_TRUE(heldByTheStore(data.path()).empty());
        // The player's order, purchase data and signature are not the log's.
        for (const std::string* secret : {&orderId, &signature, &held[0][2]}) {
            EXPECT_EQ(buying.output().find(*secret), std::string::npos) << buying.output();
            EXPECT_EQ(again.output().find(*secret), std::string::npos) << *secret;
        }

        EXPECT_EQ(serverCoins(data.path()), before + kTier1Coins);
    }
}

} // namespace
