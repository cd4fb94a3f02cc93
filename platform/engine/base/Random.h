#pragma once

#include <cstdint>

namespace engine {

// The one source of randomness of the game. Each thread draws from its own
// source: the system's cryptographic generator by default, or a seeded,
// reproducible generator after `useSeededRandom`.

// The next 32-bit random value of the calling thread's source.
uint32_t nextRandom();

// Switches the calling thread, and only it, to a deterministic generator
// started from `seed`: the same seed always gives the same sequence.
void useSeededRandom(uint64_t seed);

// Switches the calling thread back to the system generator.
void useSystemRandom();

} // namespace engine
