#include "engine/base/Random.h"

#include <pthread.h>

#include <cstddef>
#include <cstdlib>

namespace engine {

namespace {

// A single arc4random call costs far more than copying a value out of a
// buffer filled by one arc4random_buf call.
constexpr size_t kBufferBytes = 4096;
constexpr size_t kBufferValues = kBufferBytes / sizeof(uint32_t);

struct ThreadRandom {
    bool seeded = false;
    uint32_t state[4] = {};
    uint32_t buffer[kBufferValues] = {};
    size_t nextIndex = kBufferValues;
};

thread_local ThreadRandom t_random;

// A forked child holds a copy of its parent's buffer; it must not hand out
// the values the parent hands out next.
void forgetBufferInChild() {
    t_random.nextIndex = kBufferValues;
}

void refill(ThreadRandom& random) {
    static const bool childForgets = pthread_atfork(nullptr, nullptr, forgetBufferInChild) == 0;
    (void)childForgets;
    arc4random_buf(random.buffer, sizeof(random.buffer));
    random.nextIndex = 0;
}

uint32_t rotateLeft(uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

// splitmix64: spreads any seed, zero included, over a full generator state.
uint64_t splitMix64(uint64_t& counter) {
    uint64_t z = (counter += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// xoshiro128**: small, fast, and good enough for game play and simulations.
uint32_t xoshiro128StarStar(uint32_t (&s)[4]) {
    const uint32_t result = rotateLeft(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotateLeft(s[3], 11);
    return result;
}

} // namespace

uint32_t nextRandom() {
    ThreadRandom& random = t_random;
    if (random.seeded) {
        return xoshiro128StarStar(random.state);
    }
    if (random.nextIndex == kBufferValues) {
        refill(random);
    }
    return random.buffer[random.nextIndex++];
}

void useSeededRandom(uint64_t seed) {
    ThreadRandom& random = t_random;
    // splitmix64 is a bijection, so two successive outputs are never both
    // zero and the state is never the all-zero one xoshiro cannot leave.
    for (int half = 0; half < 2; ++half) {
        const uint64_t bits = splitMix64(seed);
        random.state[2 * half] = static_cast<uint32_t>(bits);
        random.state[2 * half + 1] = static_cast<uint32_t>(bits >> 32);
    }
    random.seeded = true;
}

void useSystemRandom() {
    t_random.seeded = false;
}

} // namespace engine
