// Any bytes, decoded as a picture: must fail cleanly or give a picture
// within the size limits.
#include "engine/images/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    if (image.initWithImageData(data, size, "fuzz input")) {
        const size_t expected = static_cast<size_t>(image.getWidth()) * image.getHeight() * 4;
        if (image.getPixels()->getData().size() != expected) {
            std::abort();
        }
    }
    return 0;
}
