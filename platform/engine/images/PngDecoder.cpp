#include "engine/images/PictureDecoders.h"

#include <png.h>

#include <cstring>

namespace engine {

// libpng's simplified reader keeps its error jumps inside libpng, so no
// jump ever crosses this function's frame.
bool decodePng(const unsigned char* data, size_t size, DecodedPicture& picture, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = std::string("unreadable PNG: ") + image.message;
        return false;
    }
    if (!isPictureSizeAllowed(image.width, image.height, error)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // Frees the reader whether it succeeds or not.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        error = std::string("broken or truncated PNG: ") + image.message;
        picture.rgba.clear();
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return true;
}

} // namespace engine
