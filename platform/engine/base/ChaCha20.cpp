/*
 * Produces ChaCha20 keystream, up to four 64-byte blocks at a time. The input words are laid out
 * once with the same value in all four lanes, except word 12, the block counter, which is set anew
 * for each group. Each group is mixed on a copy of the input and written out lane by lane, in
 * little-endian order whatever the machine's own byte order.
 */
#include "engine/base/ChaCha20.h"

#include <cstring>

namespace engine {

namespace {

// Four blocks are computed side by side, one per lane, so that the
// compiler's vector instructions do four quarter rounds at once.
constexpr size_t kLanes = 4;
typedef uint32_t Lanes __attribute__((vector_size(kLanes * sizeof(uint32_t))));

constexpr int kDoubleRounds = 10;

uint32_t readLittleEndian(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void writeLittleEndian(uint32_t word, uint8_t* bytes) {
    bytes[0] = static_cast<uint8_t>(word);
    bytes[1] = static_cast<uint8_t>(word >> 8);
    bytes[2] = static_cast<uint8_t>(word >> 16);
    bytes[3] = static_cast<uint8_t>(word >> 24);
}

template <int Bits>
Lanes rotateLeft(Lanes value) {
    return (value << Bits) | (value >> (32 - Bits));
}

void quarterRound(Lanes& a, Lanes& b, Lanes& c, Lanes& d) {
    a += b;
    d = rotateLeft<16>(d ^ a);
    c += d;
    b = rotateLeft<12>(b ^ c);
    a += b;
    d = rotateLeft<8>(d ^ a);
    c += d;
    b = rotateLeft<7>(b ^ c);
}

// Four consecutive blocks from `input` (lane k at counter input[12] + k).
void fourBlocks(const Lanes (&input)[16], uint8_t* out, size_t blocks) {
    Lanes x[16];
    std::memcpy(x, input, sizeof(x));
    for (int round = 0; round < kDoubleRounds; ++round) {
        quarterRound(x[0], x[4], x[8], x[12]);
        quarterRound(x[1], x[5], x[9], x[13]);
        quarterRound(x[2], x[6], x[10], x[14]);
        quarterRound(x[3], x[7], x[11], x[15]);
        // The four calls above mix the columns of the 4x4 word matrix, these four its diagonals,
        // so that a change spreads across the columns too.
        quarterRound(x[0], x[5], x[10], x[15]);
        quarterRound(x[1], x[6], x[11], x[12]);
        quarterRound(x[2], x[7], x[8], x[13]);
        quarterRound(x[3], x[4], x[9], x[14]);
    }
    for (size_t word = 0; word < 16; ++word) {
        // The rounds alone could be undone step by step; adding the input back keeps the output
        // from being reversed to the key.
        x[word] += input[word];
    }
    // All four lanes have been computed, but only the first `blocks` are written, so `out` needs
    // no room beyond the blocks asked for.
    for (size_t lane = 0; lane < blocks; ++lane) {
        for (size_t word = 0; word < 16; ++word) {
            writeLittleEndian(x[word][lane], out + lane * kChaChaBlockBytes + word * 4);
        }
    }
}

} // namespace

void chaCha20Keystream(const uint8_t (&key)[kChaChaKeyBytes], const uint8_t (&nonce)[kChaChaNonceBytes],
                       uint32_t counter, uint8_t* out, size_t blocks) {
    // "expand 32-byte k"
    const uint32_t constants[4] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
    Lanes input[16];
    for (size_t word = 0; word < 4; ++word) {
        input[word] = Lanes{} + constants[word];
    }
    for (size_t word = 0; word < 8; ++word) {
        input[4 + word] = Lanes{} + readLittleEndian(key + word * 4);
    }
    for (size_t word = 0; word < 3; ++word) {
        input[13 + word] = Lanes{} + readLittleEndian(nonce + word * 4);
    }
    while (blocks > 0) {
        const size_t now = blocks < kLanes ? blocks : kLanes;
        // With counter 5 the lanes hold 5, 6, 7 and 8. A request for 6 blocks takes two passes, of
        // 4 and then 2 blocks. The addition wraps modulo 2^32.
        input[12] = Lanes{0, 1, 2, 3} + counter;
        fourBlocks(input, out, now);
        counter += static_cast<uint32_t>(now);
        out += now * kChaChaBlockBytes;
        blocks -= now;
    }
}

} // namespace engine
