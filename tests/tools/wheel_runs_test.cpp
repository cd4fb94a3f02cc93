/*
 * Spins each simulated wheel 40000 times from a fixed seed and compares the average pay of a spin
 * with means worked out beforehand, then checks which names the lookup knows.
 */
#include "WheelRuns.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// What a wheel's tables pay a spin on average.
struct ExpectedMeans {
    const char* wheel;
    WheelSetup setup;
    std::vector<double> means;
};

// The simulated means lie within four half-widths of their 95 % interval of
// the tables' exact means, so a wrong weight, prize or factor shows.
TEST(WheelRuns, a_wheel_spun_many_times_pays_its_tables_means) {
    // The "sop" rows scale one another: {5, 2} pays eight times {3, 1}, so 0.53 becomes 4.24. The
    // last setup number of "megawheel" raises its second mean only: 3555 becomes 4266 with 3 and
    // 4621.5 with 11.
    const ExpectedMeans cases[] = {
        {"sop", {3, 1, 0, 0}, {0.53, 0.56, 0.19}},
        {"sop", {5, 2, 0, 0}, {4.24, 4.48, 1.52}},
        {"sop", {4, 1, 0, 0}, {1.06, 1.12, 0.38}},
        {"sop", {0, 3, 0, 0}, {1.59, 1.68, 0.57}},
        {"megawheel", {3, 1, 1000, 0}, {3.555, 3555}},
        {"megawheel", {3, 1, 1000, 3}, {3.555, 4266}},
        {"megawheel", {3, 1, 1000, 11}, {3.555, 4621.5}},
    };
    for (const ExpectedMeans& c : cases) {
        const SimulatedWheel* wheel = simulatedWheel(c.wheel);
        ASSERT_NE(wheel, nullptr) << c.wheel;
        engine::useSeededRandom(7);
        const WheelFigures figures = spinWheel(*wheel, c.setup, 40000);
        // Restored before the next ASSERT, which would leave the test at once and keep the seeded
        // generator in use for later tests.
        engine::useSystemRandom();
        ASSERT_EQ(figures.quantities.size(), c.means.size()) << c.wheel;
        for (size_t i = 0; i < c.means.size(); ++i) {
            const ScoreFigures& quantity = figures.quantities[i];
            EXPECT_EQ(quantity.runs, 40000);
            // A half-width of zero would leave the next check no tolerance.
            EXPECT_GT(quantity.halfWidth95(), 0.0);
            EXPECT_LE(std::fabs(quantity.mean() - c.means[i]), 4 * quantity.halfWidth95())
                << c.wheel << " " << wheel->names[i] << " mean " << quantity.mean() << " against " << c.means[i];
        }
    }
}

TEST(WheelRuns, only_the_two_wheels_are_spun) {
    EXPECT_NE(simulatedWheel("sop"), nullptr);
    EXPECT_NE(simulatedWheel("megawheel"), nullptr);
    EXPECT_EQ(simulatedWheel("fruit"), nullptr);
    EXPECT_EQ(simulatedWheel(""), nullptr);
}

} // namespace
