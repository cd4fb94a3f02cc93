#include "core/MurmurHash2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using slots_kelvo::murmurHash2;

// Worked out from the algorithm's definition, independently of this code.
TEST(MurmurHash2, matches_reference_values) {
    const struct {
        std::string bytes;
        std::uint32_t seed;
        std::uint32_t hash;
    } cases[] = {
        {"", 0, 0u},
        {"", 1, 0x5bd15e36u},
        {"", 0x9747b28c, 0x106e08d9u},
        {"a", 0, 0x92685f5eu},
        {"ab", 0, 0x1aa14063u},
        {"abc", 0, 0x13577c9bu},
        {"abcd", 0, 0x26873021u},
        {"abcde", 0, 0x5f09a8deu},
        {"hello world", 0, 0x44a81419u},
        {"abc", 0x9747b28c, 0x1c94221bu},
        // Bytes above 0x7f catch a tail or block read through signed char.
        {"\xff\xfe\xfd", 0, 0x3d614590u},
        {"\x80\x81\x82\x83\x84", 0x12345678, 0x0a33f8f1u},
        // Machine tags as the stored keys hash them.
        {"vegas", 0, 4135498929u},
        {"oz", 0, 1369969107u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(murmurHash2(c.bytes.data(), c.bytes.size(), c.seed), c.hash);
    }
}

TEST(MurmurHash2, does_not_depend_on_alignment) {
    const char text[] = "hello world";
    char shifted[sizeof(text) + 1];
    std::memcpy(shifted + 1, text, sizeof(text));
    EXPECT_EQ(murmurHash2(shifted + 1, 11, 0), murmurHash2(text, 11, 0));
}

} // namespace
