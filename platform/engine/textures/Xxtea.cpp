/*
 * Enciphers and deciphers a vector of 32-bit words in place with a four-word key. Both directions
 * share one mixing function and one round count, and deciphering undoes the enciphering steps in
 * exactly the reverse order.
 */
#include "engine/textures/Xxtea.h"

namespace engine {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, size_t p, uint32_t e, const XxteaKey& key) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// Shorter blocks get more rounds: 2 words give 6 + 26 = 32, and 53 or more give 6. `n` must not be
// zero.
uint32_t roundsFor(size_t n) { return 6 + static_cast<uint32_t>(52 / n); }

} // namespace

void xxteaEncipher(std::vector<uint32_t>& v, const XxteaKey& key) {
    const size_t n = v.size();
    if (n < 2) {
        return;
    }
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    for (uint32_t rounds = roundsFor(n); rounds > 0; --rounds) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        for (size_t p = 0; p < n; ++p) {
            const uint32_t y = v[(p + 1) % n];
            z = v[p] += mix(y, z, sum, p, e, key);
        }
    }
}

void xxteaDecipher(std::vector<uint32_t>& v, const XxteaKey& key) {
    const size_t n = v.size();
    if (n < 2) {
        return;
    }
    const uint32_t rounds = roundsFor(n);
    // Starts from the sum that enciphering ended on, modulo 2^32.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    for (uint32_t round = 0; round < rounds; ++round) {
        const uint32_t e = (sum >> 2) & 3;
        for (size_t p = n; p-- > 0;) {
            const uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        sum -= kDelta;
    }
}

} // namespace engine
