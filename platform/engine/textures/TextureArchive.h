#pragma once

#include "engine/textures/Xxtea.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Our texture archive (files named "*.pvr.ccz"): a 10-byte header, "KVTX",
// a version byte, a flags byte (bit 0: enciphered) and the plain length
// (32 bits, big-endian), then the picture's bytes compressed with zlib. An
// enciphered archive stores, after the header, the compressed length (32
// bits, big-endian) and then the compressed bytes zero-padded to whole
// 32-bit little-endian words (at least two), enciphered with XXTEA.
namespace texture_archive {

constexpr unsigned char VERSION = 1;
constexpr unsigned char FLAG_ENCIPHERED = 1;
// A larger plain length is taken for damage rather than allocated.
constexpr size_t MAX_PLAIN_LENGTH = 256u * 1024 * 1024;

// True for the names the texture cache reads as archives.
bool isArchiveName(const std::string& name);

// Packs `picture`; enciphered when a key is given. False, with `error`
// set, when the picture is too large.
bool pack(const std::vector<unsigned char>& picture, const std::optional<XxteaKey>& key,
          std::vector<unsigned char>& archive, std::string& error);

// Unpacks an archive into the picture's bytes. False, with `error` saying
// why, for a damaged archive, an enciphered one without a key, or the
// wrong key (its stream does not inflate to the plain length).
bool unpack(const unsigned char* data, size_t size, const std::optional<XxteaKey>& key,
            std::vector<unsigned char>& picture, std::string& error);

} // namespace texture_archive

} // namespace engine
