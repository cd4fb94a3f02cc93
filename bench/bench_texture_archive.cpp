/*
 * Measures unpacking a texture archive, with and without a cipher key, for pictures of 1 MiB and 4
 * MiB. The archive is packed once before the timed loop, from generated bytes that are the same in
 * every run.
 */
#include "engine/textures/TextureArchive.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const engine::XxteaKey kKey = {0x01020304u, 0x05060708u, 0x090a0b0cu, 0x0d0e0f10u};

// Compresses about as well as a sheet's PNG: hardly at all.
std::vector<unsigned char> pictureBytes(size_t size) {
    std::vector<unsigned char> bytes(size);
    uint32_t state = 7;
    for (auto& byte : bytes) {
        // Unsigned arithmetic wraps modulo 2^32 by definition. The top byte is used because the
        // low bits of such a generator repeat quickly; from the seed 7 the first state is
        // 1025555898, so the first byte is 61.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

// Unpacking a sheet of state.range(0) bytes, as a loading screen does.
void BM_unpack(benchmark::State& state, bool enciphered) {
    const std::optional<engine::XxteaKey> key = enciphered ? std::optional<engine::XxteaKey>(kKey) : std::nullopt;
    std::vector<unsigned char> archive;
    std::string error;
    engine::texture_archive::pack(pictureBytes(static_cast<size_t>(state.range(0))), key, archive, error);
    std::vector<unsigned char> picture;
    for (auto _ : state) {
        engine::texture_archive::unpack(archive.data(), archive.size(), key, picture, error);
        benchmark::DoNotOptimize(picture.data());
    }
    // Throughput counts the unpacked picture's bytes, not the archive's.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK_CAPTURE(BM_unpack, plain, false)->Arg(1 << 20)->Arg(4 << 20);
BENCHMARK_CAPTURE(BM_unpack, enciphered, true)->Arg(1 << 20)->Arg(4 << 20);

} // namespace
