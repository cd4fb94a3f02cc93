/*
 * Decodes picture bytes into shared RGBA pixels. The leading bytes choose the decoder, which fills
 * a temporary picture, and its buffer is then moved into a TexturePixels. Loading from a file
 * follows the same path once the bytes are read.
 */
#include "engine/images/Image.h"

#include "engine/base/Log.h"
#include "engine/images/PictureDecoders.h"
#include "engine/storage/FileUtils.h"

#include <cstring>

namespace engine {

bool isPictureSizeAllowed(uint32_t width, uint32_t height, std::string& error) {
    if (width == 0 || height == 0) {
        error = "the picture has no pixels";
        return false;
    }
    // Both limits matter: 16384 x 16384 passes the side limit but has four times the allowed
    // pixels, while 8192 x 8192 is exactly at the limit and passes. The 64-bit product cannot
    // overflow.
    if (width > Image::MAX_SIDE || height > Image::MAX_SIDE ||
        static_cast<uint64_t>(width) * height > Image::MAX_PIXELS) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is over the limit of " + std::to_string(Image::MAX_SIDE) + " a side and " +
                std::to_string(Image::MAX_PIXELS) + " in all";
        return false;
    }
    return true;
}

Image::Format Image::detectFormat(const unsigned char* data, size_t size) {
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
    // The size is compared first, so short or empty data is never read past its end.
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) {
        return Format::PNG;
    }
    if (size >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0) {
        return Format::JPEG;
    }
    return Format::UNKNOWN;
}

bool Image::initWithImageData(const unsigned char* data, size_t size, const std::string& name) {
    // Clearing first leaves the image empty after a failure, though the format still tells what
    // the bytes announced.
    _picture.reset();
    _format = detectFormat(data, size);
    DecodedPicture picture;
    std::string error;
    bool decoded = false;
    switch (_format) {
    case Format::PNG:
        decoded = decodePng(data, size, picture, error);
        break;
    case Format::JPEG:
        decoded = decodeJpeg(data, size, picture, error);
        break;
    case Format::UNKNOWN:
        error = size == 0 ? "the file is empty or missing" : "neither PNG nor JPEG data";
        break;
    }
    if (!decoded) {
        log("image", "'%s' not decoded: %s", name.c_str(), error.c_str());
        return false;
    }
    _picture = std::make_shared<TexturePixels>(picture.width, picture.height, std::move(picture.rgba));
    return true;
}

bool Image::initWithImageFile(const std::string& name) {
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(name);
    // An empty result has size 0 and ends as a logged failure in initWithImageData.
    return initWithImageData(bytes.data(), bytes.size(), name);
}

} // namespace engine
