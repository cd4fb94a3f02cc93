#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace {

std::vector<uint32_t> draw(size_t count) {
    std::vector<uint32_t> values(count);
    for (uint32_t& value : values) {
        value = engine::nextRandom();
    }
    return values;
}

std::vector<uint32_t> seededSequence(uint64_t seed, size_t count) {
    engine::useSeededRandom(seed);
    return draw(count);
}

// Each test leaves its thread on the system source, as it found it.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { engine::useSystemRandom(); }
};

TEST_F(RandomTest, a_seed_always_gives_the_same_sequence) {
    const std::vector<uint32_t> first = seededSequence(42, 64);
    draw(10);
    EXPECT_EQ(seededSequence(42, 64), first);
    EXPECT_NE(seededSequence(43, 64), first);
    EXPECT_NE(seededSequence(0, 64), seededSequence(1, 64));
}

TEST_F(RandomTest, seeded_sequence_is_pinned_so_recorded_runs_replay) {
    EXPECT_EQ(seededSequence(42, 6), (std::vector<uint32_t>{1776835114u, 4165204688u, 17111135u,
                                                            2317295270u, 2792088233u, 2554630222u}));
}

TEST_F(RandomTest, another_thread_neither_sees_nor_changes_this_threads_seed) {
    const std::vector<uint32_t> expected = seededSequence(7, 16);

    engine::useSeededRandom(7);
    std::vector<uint32_t> drawn = draw(8);
    std::vector<uint32_t> otherFirst;
    std::vector<uint32_t> otherSeeded;
    std::thread other([&] {
        otherFirst = draw(16);
        otherSeeded = seededSequence(7, 16);
        draw(100);
    });
    other.join();
    const std::vector<uint32_t> rest = draw(8);
    drawn.insert(drawn.end(), rest.begin(), rest.end());

    EXPECT_EQ(drawn, expected);
    EXPECT_NE(otherFirst, expected);
    EXPECT_EQ(otherSeeded, expected);
}

TEST_F(RandomTest, system_source_is_restored_and_gives_varied_values) {
    const std::vector<uint32_t> seeded = seededSequence(7, 16);
    engine::useSeededRandom(7);
    engine::useSystemRandom();
    EXPECT_NE(draw(16), seeded);

    // Several buffer refills' worth; a collision among these is a 1 in 1000 event.
    const std::vector<uint32_t> values = draw(3000);
    const std::set<uint32_t> distinct(values.begin(), values.end());
    EXPECT_GE(distinct.size(), values.size() - 2);
    uint32_t anySet = 0;
    uint32_t allSet = ~0u;
    for (uint32_t value : values) {
        anySet |= value;
        allSet &= value;
    }
    EXPECT_EQ(anySet, ~0u);
    EXPECT_EQ(allSet, 0u);
}

} // namespace
