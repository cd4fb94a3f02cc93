/*
 * Folds the bytes into one 32-bit state: whole 4-byte blocks first, then the one to three bytes
 * left over, then a last scramble so that late bytes reach all parts of the result.
 */
#include "core/MurmurHash2.h"

namespace slots_kelvo {

std::uint32_t murmurHash2(const void* data, std::size_t length, std::uint32_t seed) {
    constexpr std::uint32_t m = 0x5bd1e995;
    constexpr int r = 24;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The published definition mixes in the length modulo 2^32.
    std::uint32_t h = seed ^ static_cast<std::uint32_t>(length);

    while (length >= 4) {
        std::uint32_t k = static_cast<std::uint32_t>(bytes[0]) |
                          static_cast<std::uint32_t>(bytes[1]) << 8 |
                          static_cast<std::uint32_t>(bytes[2]) << 16 |
                          static_cast<std::uint32_t>(bytes[3]) << 24;
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        bytes += 4;
        length -= 4;
    }

    // The cases fall through on purpose: three left bytes mix in bytes[2], bytes[1] and bytes[0]
    // before one shared multiply, and none left skips it.
    switch (length) {
    case 3: h ^= static_cast<std::uint32_t>(bytes[2]) << 16; [[fallthrough]];
    case 2: h ^= static_cast<std::uint32_t>(bytes[1]) << 8; [[fallthrough]];
    case 1:
        h ^= bytes[0];
        h *= m;
        break;
    default: break;
    }

    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

} // namespace slots_kelvo
