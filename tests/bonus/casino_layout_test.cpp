/*
 * Pins the value label's scale: 0.7 at tier 1, and 0.5 at tiers 5 and 10 unless the device is a
 * tablet, which keeps 0.7.
 */
#include "bonus/vegas/CasinoLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(CasinoLayout, the_value_label_shrinks_for_the_higher_tiers_except_on_tablets) {
    const struct {
        int tier;
        bool tablet;
        float scale;
    } cases[] = {{1, false, 0.7f}, {5, false, 0.5f}, {10, false, 0.5f}, {1, true, 0.7f}, {5, true, 0.7f}, {10, true, 0.7f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(slots_kelvo::casino_layout::valueLabelScale(c.tier, c.tablet), c.scale)
            << "tier " << c.tier << " tablet " << c.tablet;
    }
}

} // namespace
