/*
 * Checks how experience is split between the bet and the cells, with a percentage added to both,
 * so that the two parts shown never differ from the total.
 */
#include "play/ExperienceGain.h"

#include <gtest/gtest.h>

namespace {

struct GainCase {
    const char* name;
    long long totalBet;
    long long cellExp;
    int extraXp;
    long long betShare;
    long long total;
};

TEST(ExperienceGainTest, the_shares_shown_add_up_to_the_total_reported) {
    const GainCase cases[] = {
        {"no extra", 500, 200, 0, 500, 700},
        {"the bet's extra rounds up from the half", 5000, 100, 10, 5500, 5610},
        // 7.5 and 0.7 extra: separately truncated they would show 117 of 118.
        {"the extras' fractions add up to one more point", 100, 10, 7, 107, 118},
        {"a re-spin stakes nothing", 0, 300, 10, 0, 330},
        {"a negative extra counts as none", 500, 200, -5, 500, 700},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // For 100, 10 and 7 percent the bet shows 107 and the cells take the other 11, although 10
        // plus 7 percent is only 10.7.
        const slots_kelvo::ExperienceGain gain = slots_kelvo::experienceOf(c.totalBet, c.cellExp, c.extraXp);
        EXPECT_EQ(gain.betShare, c.betShare);
        EXPECT_EQ(gain.total(), c.total);
        EXPECT_EQ(gain.betShare + gain.cellShare, gain.total());
    }
}

} // namespace
