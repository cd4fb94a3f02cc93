/*
 * Checks, in builds with the developer tools, how files in a folder named by an environment
 * variable script a loaded machine's draws. The tests write into a temporary folder, load by name
 * and read back scriptedStops and scriptedStrips. A name leads to a stops file with the prefix
 * "test." and to an optional XML file of strips with the suffix "_test_reel.xml". The last test
 * instead checks how the test level moves the strip set index.
 */
#ifdef KELVO_DEV_TOOLS

#include "MachineFixture.h"

#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using Rows = std::vector<std::vector<int>>;

const char* const kFiveReelsXml = R"(<reels>
<r0><s>A</s><s>K</s><s>Lion</s><s>Bonus</s></r0>
<r1><s>A</s><s>K</s><s>Lion</s><s>Bonus</s></r1>
<any><s>Scatter</s><s>K</s><s>Lion</s><s>Bonus</s></any>
<r3><x>A</x><y>K</y><z>Lion</z><s>Bonus</s></r3>
<r4><s>A</s><s>Wild</s><s>Lion</s><s>Bonus</s></r4>
</reels>)";

class DevTestStopsTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        // The controller finds the folder through this variable, so it is set before a test loads
        // anything, and TearDown unsets it to keep it from later tests.
        setenv("KELVO_DEV_FOLDER", devFolder.path().c_str(), 1);
        ASSERT_TRUE(load("oz"));
    }
    void TearDown() override {
        unsetenv("KELVO_DEV_FOLDER");
        MachineFixture::TearDown();
    }

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the test loads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(devFolder.path() + name) << text; }

    TempFolder devFolder;
};

TEST_F(DevTestStopsTest, stops_script_the_first_draws_on_the_set_in_use) {
    write("test.twolines", "5,10,15,20,25\n0,0,0,0,0\n");
    ASSERT_TRUE(controller->loadTestRands("twolines"));
    EXPECT_EQ(controller->scriptedStops, (Rows{{5, 10, 15, 20, 25}, {0, 0, 0, 0, 0}}));
    EXPECT_TRUE(controller->scriptedStrips.empty());
}

TEST_F(DevTestStopsTest, stops_files_are_read_line_by_line) {
    struct Case {
        const char* what;
        const char* text;
        Rows expected;
    };
    const Case cases[] = {
        {"one character", "5", {}},
        {"missing file", nullptr, {}},
        // The second row lies beyond the strips of 36 and wraps onto them.
        {"windows line ends and lenient items", "1, 2x,3,,4\r\n40,41,42,43,44\r\n", {{1, 2, 3, 0, 4}, {4, 5, 6, 7, 8}}},
        {"an empty line is an empty row", "1,1,1,1,1\n\n2,2,2,2,2", {{1, 1, 1, 1, 1}, {}, {2, 2, 2, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the missing file case would find the "5" written by the case before it.
        std::remove((devFolder.path() + "test.case").c_str());
        if (c.text) {
            write("test.case", c.text);
        }
        // Rows left from before show that a load replaces them, even when the file is missing and
        // the result is empty.
        controller->scriptedStops = {{9, 9, 9, 9, 9}};
        ASSERT_TRUE(controller->loadTestRands("case"));
        EXPECT_EQ(controller->scriptedStops, c.expected);
    }
}

TEST_F(DevTestStopsTest, strips_come_from_the_xml_reels_whatever_their_element_names) {
    write("test.xml", "3,0,1,2,3\n");
    write("xml_test_reel.xml", kFiveReelsXml);
    ASSERT_TRUE(controller->loadTestRands("xml"));
    ASSERT_EQ(controller->scriptedStrips.size(), 5u);
    EXPECT_EQ(controller->scriptedStrips[2], (std::vector<std::string>{"Scatter", "K", "Lion", "Bonus"}));
    EXPECT_EQ(controller->scriptedStrips[3], (std::vector<std::string>{"A", "K", "Lion", "Bonus"}));
    EXPECT_EQ(controller->scriptedStops, (Rows{{3, 0, 1, 2, 3}}));
}

TEST_F(DevTestStopsTest, a_short_or_broken_strips_file_keeps_the_strips) {
    // The first text has 7 characters and falls under the length limit; the second has 23, so it
    // passes that limit and has to fail in the XML parser. The stops still load in both cases.
    const std::pair<const char*, const char*> cases[] = {
        {"shorter than ten characters", "<r></r>"},
        {"not XML", "<reels><r0><s>A</s></r0"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        write("test.odd", "1,2,3,4,5\n");
        write("odd_test_reel.xml", text);
        controller->scriptedStrips.clear();
        ASSERT_TRUE(controller->loadTestRands("odd"));
        EXPECT_TRUE(controller->scriptedStrips.empty());
        EXPECT_EQ(controller->scriptedStops, (Rows{{1, 2, 3, 4, 5}}));
    }
}

TEST_F(DevTestStopsTest, a_name_that_could_leave_the_folder_is_refused) {
    write("test.ok", "1,1,1,1,1\n");
    // Refusal returns false, whereas a valid name whose file is missing returns true with no rows.
    for (const char* name : {"", "../ok", "sub/ok"}) {
        EXPECT_FALSE(controller->loadTestRands(name)) << '"' << name << '"';
        EXPECT_TRUE(controller->scriptedStops.empty());
    }
}

TEST_F(DevTestStopsTest, the_test_level_picks_the_strip_set) {
    // oz bounds: level 3, lines 10; every line is played.
    controller->setTestLevel(1);
    // The first term comes from the level: 1 lies under the bound of 3 and gives 0, 9 gives 1.
    // Playing every line adds 1 * 2 both times, hence indexes 2 and 3.
    EXPECT_EQ(controller->reelStripIndex, 0 + 1 * 2);
    controller->setTestLevel(9);
    EXPECT_EQ(controller->reelStripIndex, 1 + 1 * 2);
}

} // namespace

#endif
