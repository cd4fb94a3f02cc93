#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The XXTEA block cipher (corrected block TEA) over a whole block of 32-bit
// words, in place. Blocks of fewer than two words are left as they are.
using XxteaKey = std::array<uint32_t, 4>;

void xxteaEncipher(std::vector<uint32_t>& block, const XxteaKey& key);
void xxteaDecipher(std::vector<uint32_t>& block, const XxteaKey& key);

} // namespace engine
