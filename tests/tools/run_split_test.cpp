#include "sim/RunSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(RunSplit, the_shares_of_the_runs_add_up_to_the_whole_and_differ_by_one_at_most) {
    const struct {
        long long total;
        int runs;
    } cases[] = {{10, 1}, {10, 3}, {2, 5}, {0, 4}, {1000000000001LL, 256}};
    for (const auto& c : cases) {
        long long sum = 0;
        long long least = c.total;
        long long most = 0;
        for (int run = 0; run < c.runs; ++run) {
            const long long share = sim::runShare(c.total, c.runs, run);
            sum += share;
            least = std::min(least, share);
            most = std::max(most, share);
        }
        EXPECT_EQ(sum, c.total) << c.total << " over " << c.runs;
        EXPECT_LE(most - least, 1) << c.total << " over " << c.runs;
    }
}

TEST(RunSplit, each_run_of_a_seed_has_a_seed_of_its_own) {
    for (uint64_t seed : {0ULL, 1ULL, 21ULL, ~0ULL}) {
        std::set<uint64_t> seeds;
        for (int run = 0; run < 256; ++run) {
            seeds.insert(sim::runSeed(seed, run));
        }
        EXPECT_EQ(seeds.size(), 256u) << seed;
        EXPECT_NE(sim::runSeed(seed, 0), sim::runSeed(seed + 1, 0));
    }
}

} // namespace
