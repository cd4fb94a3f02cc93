#include "engine/base/ChaCha20.h"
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

// The keystream block of RFC 8439, section 2.3.2.
TEST(ChaCha20Test, keystream_matches_the_published_block) {
    uint8_t key[engine::kChaChaKeyBytes];
    for (size_t i = 0; i < sizeof(key); ++i) {
        key[i] = static_cast<uint8_t>(i);
    }
    const uint8_t nonce[engine::kChaChaNonceBytes] = {0, 0, 0, 0x09, 0, 0, 0, 0x4a, 0, 0, 0, 0};
    const uint8_t expected[engine::kChaChaBlockBytes] = {
        0x10, 0xf1, 0xe7, 0xe4, 0xd1, 0x3b, 0x59, 0x15, 0x50, 0x0f, 0xdd, 0x1f, 0xa3, 0x20, 0x71, 0xc4,
        0xc7, 0xd1, 0xf4, 0xc7, 0x33, 0xc0, 0x68, 0x03, 0x04, 0x22, 0xaa, 0x9a, 0xc3, 0xd4, 0x6c, 0x4e,
        0xd2, 0x82, 0x64, 0x46, 0x07, 0x9f, 0xaa, 0x09, 0x14, 0xc2, 0xd7, 0x05, 0xd9, 0x8b, 0x02, 0xa2,
        0xb5, 0x12, 0x9c, 0xd1, 0xde, 0x16, 0x4e, 0xb9, 0xcb, 0xd0, 0x83, 0xe8, 0xa2, 0x50, 0x3c, 0x4e};

    // Alone, and as the sixth of seven blocks, so the block at counter 1 is
    // the same whichever lane computes it.
    uint8_t one[engine::kChaChaBlockBytes];
    engine::chaCha20Keystream(key, nonce, 1, one, 1);
    EXPECT_EQ(std::vector<uint8_t>(one, one + sizeof(one)), std::vector<uint8_t>(expected, expected + sizeof(expected)));
    std::vector<uint8_t> seven(7 * engine::kChaChaBlockBytes);
    engine::chaCha20Keystream(key, nonce, static_cast<uint32_t>(-4), seven.data(), 7);
    EXPECT_EQ(std::vector<uint8_t>(seven.begin() + 5 * engine::kChaChaBlockBytes, seven.begin() + 6 * engine::kChaChaBlockBytes),
              std::vector<uint8_t>(expected, expected + sizeof(expected)));
}

// A forked child starts with a copy of its parent's state; its values must
// still be its own.
TEST_F(RandomTest, a_forked_child_does_not_repeat_its_parents_values) {
    draw(1);
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::vector<uint32_t> values = draw(8);
        const ssize_t written = write(channel[1], values.data(), values.size() * sizeof(uint32_t));
        _exit(written == static_cast<ssize_t>(values.size() * sizeof(uint32_t)) ? 0 : 1);
    }
    close(channel[1]);
    const std::vector<uint32_t> parent = draw(8);
    std::vector<uint32_t> fromChild(8);
    size_t received = 0;
    const size_t wanted = fromChild.size() * sizeof(uint32_t);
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
