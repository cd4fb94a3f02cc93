/*
 * Checks the engine's random numbers in both modes: a seeded sequence that can be replayed and a
 * system source that cannot be predicted from a seed. The mode belongs to the calling thread, so
 * the tests switch it, draw values and compare whole sequences, also across a second thread and a
 * forked process.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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

// Seeding restarts the sequence, whatever was drawn before. The calling thread stays in seeded
// mode afterwards, which later draws in a test rely on.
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
    // Moves the generator on, so the next comparison shows that seeding really starts over.
    draw(10);
    EXPECT_EQ(seededSequence(42, 64), first);
    EXPECT_NE(seededSequence(43, 64), first);
    EXPECT_NE(seededSequence(0, 64), seededSequence(1, 64));
}

TEST_F(RandomTest, seeded_sequence_is_pinned_so_recorded_runs_replay) {
    // A change to the algorithm or to how the seed is expanded fails here, even if sequences still
    // repeat within one build.
    EXPECT_EQ(seededSequence(42, 6), (std::vector<uint32_t>{1776835114u, 4165204688u, 17111135u,
                                                            2317295270u, 2792088233u, 2554630222u}));
}

TEST_F(RandomTest, another_thread_neither_sees_nor_changes_this_threads_seed) {
    const std::vector<uint32_t> expected = seededSequence(7, 16);

    // The 16 expected values are drawn as 8 and 8, with the other thread seeding and drawing in
    // between. Shared state would make the second half differ.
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
    // Over the 3000 values every one of the 32 bits must be seen both set and clear, so a stuck
    // bit shows up in one of the two masks.
    uint32_t anySet = 0;
    uint32_t allSet = ~0u;
    for (uint32_t value : values) {
        anySet |= value;
        allSet &= value;
    }
    EXPECT_EQ(anySet, ~0u);
    EXPECT_EQ(allSet, 0u);
}

// A forked child starts with a copy of its parent's state; its values must
// still be its own.
TEST_F(RandomTest, a_forked_child_does_not_repeat_its_parents_values) {
    // Uses the source before the fork, so the child inherits state that is already in use.
    draw(1);
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::vector<uint32_t> values = draw(8);
        const ssize_t written = write(channel[1], values.data(), values.size() * sizeof(uint32_t));
        // Leaves without running the exit handlers inherited from the test process.
        _exit(written == static_cast<ssize_t>(values.size() * sizeof(uint32_t)) ? 0 : 1);
    }
    // With the parent's write end closed, read reports end of file if the child dies early;
    // otherwise it would block for ever.
    close(channel[1]);
    const std::vector<uint32_t> parent = draw(8);
    std::vector<uint32_t> fromChild(8);
    size_t received = 0;
    const size_t wanted = fromChild.size() * sizeof(uint32_t);
    // A pipe may hand over the 32 bytes in pieces, so reading goes on until they have arrived, the
    // pipe ends or an error occurs.
    while (received < wanted) {
        const ssize_t n = read(channel[0], reinterpret_cast<char*>(fromChild.data()) + received, wanted - received);
        if (n <= 0) {
            break;
        }
        received += static_cast<size_t>(n);
    }
    close(channel[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(received, wanted);
    EXPECT_NE(fromChild, parent);
}

} // namespace
