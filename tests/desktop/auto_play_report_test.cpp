/*
 * Checks the JSON line and the pass verdict of a desktop::AutoPlayReport filled in by hand, with
 * no game running. The tests start from one passing report and alter only what they are about, so
 * a different text or verdict comes from that change.
 */
#include "desktop/AutoPlayReport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using desktop::AutoPlayReport;

// The coins lie above 4294967295, so a figure cut to 32 bits would show in the JSON line. The two
// reconnects do not spoil the pass.
AutoPlayReport passingRun() {
    AutoPlayReport report;
    report.machine = "oz";
    report.spinsWanted = 20;
    report.spins = 20;
    report.coinsShown = 5000000000LL;
    report.coinsServer = 5000000000LL;
    report.sessions = 20;
    report.freeSpins = 10;
    report.bonusGames = 1;
    report.reconnects = 2;
    report.backInLobby = true;
    return report;
}

TEST(AutoPlayReport, the_json_line_carries_every_figure_in_order_with_64_bit_coins) {
    EXPECT_EQ(passingRun().jsonLine(), "{\"machine\":\"oz\",\"spins\":20,\"coinsShown\":5000000000,"
                                       "\"coinsServer\":5000000000,\"sessions\":20,\"freeSpins\":10,"
                                       "\"bonusGames\":1,\"reconnects\":2}");
}

TEST(AutoPlayReport, a_machine_tag_from_the_command_line_stays_one_json_string) {
    AutoPlayReport report = passingRun();
    report.machine = "a\"b\\c\nd";
    // The prefix is 28 characters long: 12 up to the tag's opening quote, 14 for the escaped tag,
    // 2 for the closing quote and comma.
    EXPECT_EQ(report.jsonLine().substr(0, 28), "{\"machine\":\"a\\\"b\\\\c\\u000ad\",");
}

TEST(AutoPlayReport, a_run_passes_only_when_every_spin_was_made_and_accepted_and_the_coins_agree) {
    // A run of no spins passes because wanted, made and ended spins are all 0.
    const struct {
        const char* what;
        std::function<void(AutoPlayReport&)> change;
        bool passed;
    } cases[] = {
        {"every spin made and accepted, back in the lobby", [](AutoPlayReport&) {}, true},
        {"a spin short", [](AutoPlayReport& r) { r.spins = 19; }, false},
        {"a report refused", [](AutoPlayReport& r) { r.failures = 1; }, false},
        {"the label one coin off", [](AutoPlayReport& r) { r.coinsShown -= 1; }, false},
        {"never back in the lobby", [](AutoPlayReport& r) { r.backInLobby = false; }, false},
        {"no spin asked for", [](AutoPlayReport& r) { r.spins = r.spinsWanted = r.sessions = 0; }, true},
    };
    for (const auto& testCase : cases) {
        AutoPlayReport report = passingRun();
        testCase.change(report);
        EXPECT_EQ(report.passed(), testCase.passed) << testCase.what;
    }
}

} // namespace
