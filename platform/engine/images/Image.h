#pragma once

#include "engine/textures/TexturePixels.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture decoded from PNG or JPEG bytes into RGBA pixels. The format is
// told by the bytes, not by the file name: downloaded profile pictures are
// JPEGs named ".png". A plain value, usable on any thread.
class Image {
public:
    enum class Format { UNKNOWN, PNG, JPEG };

    // Pictures larger than this on a side, or in total, are refused before
    // their pixels are allocated.
    static constexpr uint32_t MAX_SIDE = 16384;
    static constexpr uint64_t MAX_PIXELS = 64ull * 1024 * 1024;

    // The format the first bytes announce.
    static Format detectFormat(const unsigned char* data, size_t size);

    // Decodes the bytes (not kept). False, with one log line naming
    // `name`, for anything but a whole PNG or JPEG within the size limits;
    // the image is then empty.
    bool initWithImageData(const unsigned char* data, size_t size, const std::string& name = "picture");
    // Reads the file through FileUtils (search paths apply), then decodes it.
    bool initWithImageFile(const std::string& name);

    Format getFormat() const { return _format; }
    int getWidth() const { return _picture ? _picture->getWidth() : 0; }
    int getHeight() const { return _picture ? _picture->getHeight() : 0; }
    bool isEmpty() const { return !_picture; }
    // The pixels, shared; null while empty.
    const std::shared_ptr<TexturePixels>& getPixels() const { return _picture; }

private:
    Format _format = Format::UNKNOWN;
    std::shared_ptr<TexturePixels> _picture;
};

} // namespace engine
