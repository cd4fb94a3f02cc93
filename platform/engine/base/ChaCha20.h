#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The ChaCha20 stream cipher's keystream (RFC 8439: 32-bit block counter,
// 96-bit nonce), the core of the default random source.
constexpr size_t kChaChaKeyBytes = 32;
constexpr size_t kChaChaNonceBytes = 12;
constexpr size_t kChaChaBlockBytes = 64;

// Writes `blocks` keystream blocks, the first at `counter`, to `out`.
void chaCha20Keystream(const uint8_t (&key)[kChaChaKeyBytes], const uint8_t (&nonce)[kChaChaNonceBytes],
                       uint32_t counter, uint8_t* out, size_t blocks);

} // namespace engine
