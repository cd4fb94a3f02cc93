// The automatic player on machines whose features differ, against the ctest
// fixture whose machines are all open (KELVO_DEVSERVER_DIR): each run enters
// its machine, plays its spins through free spins and bonus games, comes
// back to the lobby and shows the coins the server stored, and no picture
// is missing on the way.
#include "DesktopProgramTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

namespace {

constexpr int kSpins = 20;

class AutoplayMachine : public DesktopProgramTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(AutoplayMachine, plays_its_spins_and_shows_the_servers_coins_with_every_picture) {
    const std::string tag = GetParam();
    TempFolder data;
    const ProgramRun run = this->run(data.path(), "--autoplay " + std::to_string(kSpins) + " --machine " + tag);
    const JsonReport report = lastLineJson(run.out);
    ASSERT_NE(report, nullptr) << run.out << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_STREQ(json_string_value(json_object_get(report.get(), "machine")), tag.c_str());
    EXPECT_EQ(json_integer_value(json_object_get(report.get(), "spins")), kSpins);
    EXPECT_EQ(json_integer_value(json_object_get(report.get(), "coinsShown")),
              json_integer_value(json_object_get(report.get(), "coinsServer")));
    EXPECT_EQ(run.err.find("no sprite made"), std::string::npos) << run.err;
}

// A wild-redraw machine, wild magic with frequent bonus games, a bonus of
// spells, and the bonus paid at once; the last two need every machine open.
INSTANTIATE_TEST_SUITE_P(Machines, AutoplayMachine, ::testing::Values("vegas", "fruit", "sop", "luxury"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
