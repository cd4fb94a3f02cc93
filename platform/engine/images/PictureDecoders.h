#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a decoder hands back: RGBA, 8 bits a channel, rows top to bottom.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Each decodes a whole file held in memory. False, with `error` saying why,
// for bytes that are not such a picture, end too early, or describe a
// picture over the size limits (checked before any pixel memory is taken).
bool decodePng(const unsigned char* data, size_t size, DecodedPicture& picture, std::string& error);
bool decodeJpeg(const unsigned char* data, size_t size, DecodedPicture& picture, std::string& error);

// False, with `error` set, when a picture of that size may not be decoded.
bool isPictureSizeAllowed(uint32_t width, uint32_t height, std::string& error);

} // namespace engine
