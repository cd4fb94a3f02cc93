#include "engine/base/Random.h"

#include "engine/base/ChaCha20.h"

#include <pthread.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// The system source works as the BSD arc4random does: a ChaCha20 keystream
// in user space, keyed from the platform's arc4random_buf. A call of that
// one costs a system call; a value of the keystream costs a few nanoseconds.
constexpr size_t kRefillBlocks = 64;
constexpr size_t kBufferValues = kRefillBlocks * kChaChaBlockBytes / sizeof(uint32_t);
constexpr size_t kKeyValues = kChaChaKeyBytes / sizeof(uint32_t);
// Fresh platform entropy after about this much output.
constexpr size_t kRefillsPerSeed = 1600000 / (kBufferValues * sizeof(uint32_t));

struct ThreadRandom {
    bool seeded = false;
    uint32_t state[4] = {};
    bool keyed = false;
    size_t refillsUntilSeed = 0;
    uint8_t key[kChaChaKeyBytes] = {};
    uint8_t nonce[kChaChaNonceBytes] = {};
    uint32_t buffer[kBufferValues] = {};
    size_t nextIndex = kBufferValues;
};

thread_local ThreadRandom t_random;

// A forked child holds a copy of its parent's keystream; it must not give
// the values the parent gives next.
void forgetKeystreamInChild() {
    t_random.keyed = false;
    t_random.nextIndex = kBufferValues;
}

void refill(ThreadRandom& random) {
    static const bool childForgets = pthread_atfork(nullptr, nullptr, forgetKeystreamInChild) == 0;
    (void)childForgets;
    if (!random.keyed || random.refillsUntilSeed == 0) {
        arc4random_buf(random.key, sizeof(random.key));
        arc4random_buf(random.nonce, sizeof(random.nonce));
        random.keyed = true;
        random.refillsUntilSeed = kRefillsPerSeed;
    }
    --random.refillsUntilSeed;
    chaCha20Keystream(random.key, random.nonce, 0, reinterpret_cast<uint8_t*>(random.buffer), kRefillBlocks);
    // The head of the output becomes the next key and is never handed out,
    // so the state in memory cannot rebuild values already given.
    std::memcpy(random.key, random.buffer, sizeof(random.key));
    std::memset(random.buffer, 0, sizeof(random.key));
    random.nextIndex = kKeyValues;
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
    // Wiped once given, like the key.
    const uint32_t value = random.buffer[random.nextIndex];
    random.buffer[random.nextIndex++] = 0;
    return value;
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
