/*
 * Checks what checkScriptedSpins() does to scripted strips and stops on a loaded machine. Strips
 * that fit are kept and the stops are reduced onto them; strips that do not fit are cleared
 * together with their stops.
 */
#include "MachineFixture.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<int>>;
using Strips = std::vector<std::vector<std::string>>;

// Five reels of `length` positions of the oz machine's symbols.
Strips ozStrips(size_t length) {
    return Strips(5, std::vector<std::string>(length, "Lion"));
}

class ScriptedSpinsTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        ASSERT_TRUE(load("oz"));
    }
};

TEST_F(ScriptedSpinsTest, stops_are_reduced_onto_the_strips_they_are_drawn_on) {
    struct Case {
        const char* what;
        Strips strips;
        Rows rows;
        Rows expected;
    };
    // Negative stops count back from the end: -1 on 12 positions becomes 11, and -37 on 36 becomes
    // 35. Reduction keeps the shape of the rows, including an empty one and a sixth stop (14
    // becomes 2).
    const Case cases[] = {
        {"scripted strips of 12", ozStrips(12), {{12, -1, 25, 0, 11}}, {{0, 11, 1, 0, 11}}},
        // Without scripted strips the stops fall on the set in use, of 36.
        {"the set in use", {}, {{36, 40, -37, 35, 0}}, {{0, 4, 35, 35, 0}}},
        // Each row scripts the draw of its number, so short rows keep their places.
        {"short and long rows", ozStrips(12), {{13, 2, 3, 4}, {}, {1, 1, 1, 1, 1, 14}}, {{1, 2, 3, 4}, {}, {1, 1, 1, 1, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->scriptedStrips = c.strips;
        controller->scriptedStops = c.rows;
        controller->checkScriptedSpins();
        EXPECT_EQ(controller->scriptedStops, c.expected);
        EXPECT_EQ(controller->scriptedStrips, c.strips);
    }
}

TEST_F(ScriptedSpinsTest, strips_that_do_not_fit_the_machine_are_dropped_with_their_stops) {
    Strips unequal = ozStrips(12);
    unequal[3].pop_back();
    Strips unknownName = ozStrips(12);
    unknownName[1][4] = "Dragon";
    // Each entry breaks one condition: five reels, equal lengths, at least one position, and names
    // the machine knows.
    const std::pair<const char*, Strips> cases[] = {
        {"four reels", Strips(4, std::vector<std::string>(12, "Lion"))},
        {"unequal reels", unequal},
        {"empty reels", ozStrips(0)},
        {"a name that is no symbol", unknownName},
    };
    for (const auto& [what, strips] : cases) {
        SCOPED_TRACE(what);
        controller->scriptedStrips = strips;
        // These stops would be valid on 12 positions, so they can only disappear because of the
        // strips.
        controller->scriptedStops = {{1, 1, 1, 1, 1}};
        controller->checkScriptedSpins();
        EXPECT_TRUE(controller->scriptedStrips.empty());
        EXPECT_TRUE(controller->scriptedStops.empty());
    }
}

} // namespace
