#pragma once

#include <cstddef>
#include <cstdint>

namespace slots_kelvo {

// The classic 32-bit MurmurHash2 of `length` bytes at `data`: the state
// starts as seed xor length, 4-byte blocks are read little-endian whatever
// the platform, and no alignment is needed.
//
// The per-machine stored keys hash the machine's tag with seed 0 (so the
// state starts at the tag's length, as the 32-bit standard string hash
// does); stored keys depend on the exact value.
std::uint32_t murmurHash2(const void* data, std::size_t length, std::uint32_t seed);

} // namespace slots_kelvo
