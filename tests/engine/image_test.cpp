/*
 * Checks that PNG and JPEG bytes, from memory or from a file, decode to RGBA pixels, and that bad
 * input is refused and leaves the image empty. The inputs are made on the spot: the helpers encode
 * a small valid picture and then patch its claimed size or cut off its end, so a single thing is
 * wrong with it.
 */
#include "engine/images/Image.h"
#include "engine/storage/FileUtils.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace {

using engine::FileUtils;
using engine::Image;
using picture_files::encodeJpeg;
using picture_files::encodePng;
using picture_files::patternRgba;

// Writes the highest byte first: 100000 in 4 bytes becomes 00 01 86 a0. Nothing checks the range,
// so at + byteCount must not go past the end of the vector.
void putBigEndian(std::vector<unsigned char>& bytes, size_t at, uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * (byteCount - 1 - i)));
    }
}

// The PNG with its header claiming another size, checksum mended so only the size is wrong.
std::vector<unsigned char> pngClaiming(uint32_t width, uint32_t height) {
    std::vector<unsigned char> png = encodePng(2, 2, patternRgba(2, 2));
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    // Has to come after both sizes are written. A PNG checksum covers the chunk's type and data,
    // here 4 + 13 = 17 bytes from offset 12, and is stored right behind them at 12 + 17 = 29.
    putBigEndian(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)), 4);
    return png;
}

std::vector<unsigned char> jpegClaiming(uint16_t width, uint16_t height) {
    std::vector<unsigned char> jpeg = encodeJpeg(2, 2, patternRgba(2, 2));
    // Looks for the baseline frame header, which holds the size. Adding 9 to i, not subtracting it
    // from the size, avoids unsigned wrap-around on short input and keeps the last byte written, i
    // + 8, in range.
    for (size_t i = 0; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
            // Marker, length (2), precision (1), then height and width.
            putBigEndian(jpeg, i + 5, height, 2);
            putBigEndian(jpeg, i + 7, width, 2);
            break;
        }
    }
    return jpeg;
}

std::vector<unsigned char> firstHalf(std::vector<unsigned char> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// The count must not exceed the size, or the unsigned subtraction wraps to a huge length. The
// bytes are taken by value, so the caller's copy stays whole.
std::vector<unsigned char> withoutLast(std::vector<unsigned char> bytes, size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

TEST(ImageTest, png_pixels_come_back_exactly_in_rgba_rows_top_down) {
    // Width and height differ, so swapping them would be noticed.
    const std::vector<unsigned char> rgba = patternRgba(3, 2);
    const std::vector<unsigned char> png = encodePng(3, 2, rgba);
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    EXPECT_EQ(image.getFormat(), Image::Format::PNG);
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getPixels()->getData(), rgba);
}

TEST(ImageTest, files_are_decoded_by_their_content_not_their_name) {
    TempFolder folder;
    // Lets the bare file names below be found in the temporary folder; the singleton is destroyed
    // at the end so that this root does not stay for other tests.
    FileUtils::getInstance()->setDefaultResourceRootPath(folder.path());
    // Big enough for JPEG's blocks to keep the colours close.
    const std::vector<unsigned char> rgba(16 * 16 * 4, 200);
    ASSERT_TRUE(picture_files::writeFile(folder.path() + "profile.png", encodeJpeg(16, 16, rgba)));
    ASSERT_TRUE(picture_files::writeFile(folder.path() + "photo.jpg", encodePng(16, 16, rgba)));

    const struct {
        const char* name;
        Image::Format format;
    } cases[] = {{"profile.png", Image::Format::JPEG}, {"photo.jpg", Image::Format::PNG}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_TRUE(image.initWithImageFile(c.name));
        EXPECT_EQ(image.getFormat(), c.format);
        EXPECT_EQ(image.getWidth(), 16);
        const std::vector<unsigned char>& pixels = image.getPixels()->getData();
        ASSERT_EQ(pixels.size(), rgba.size());
        // JPEG is lossy, so the colour may be off by up to 3.
        EXPECT_NEAR(pixels[0], 200, 3);
        // JPEG has no alpha: opaque.
        EXPECT_EQ(pixels[3], c.format == Image::Format::JPEG ? 255 : 200);
    }
    FileUtils::destroyInstance();
}

TEST(ImageTest, bad_bytes_leave_the_image_empty) {
    std::vector<unsigned char> damagedPng = encodePng(4, 4, patternRgba(4, 4));
    // A byte of the compressed pixels: the chunk's checksum no longer matches.
    damagedPng[damagedPng.size() - 20] ^= 0x55;
    // The huge sizes would also overflow 32-bit arithmetic: 60000 x 60000 pixels of 4 bytes are
    // 14.4 billion bytes. The side limit has a case of its own, one pixel high, so that a check on
    // the total area alone would not catch it.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"nothing", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}},
        {"PNG cut in its header chunks", firstHalf(encodePng(8, 8, patternRgba(8, 8)))},
        // The end marker (12 bytes) and the end of the pixel data gone.
        {"PNG cut in its pixel data", withoutLast(encodePng(64, 64, patternRgba(64, 64)), 40)},
        {"truncated JPEG", firstHalf(encodeJpeg(32, 32, patternRgba(32, 32)))},
        {"damaged PNG", damagedPng},
        {"PNG header claiming 100000 x 100000", pngClaiming(100000, 100000)},
        {"PNG header claiming a side over the limit", pngClaiming(Image::MAX_SIDE + 1, 1)},
        {"JPEG header claiming 60000 x 60000", jpegClaiming(60000, 60000)},
        {"PNG signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        {"JPEG start only", {0xff, 0xd8, 0xff}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size(), c.what));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.getWidth(), 0);
    }
}

// The image is used twice on purpose: the first picture must not survive the second, failing call.
TEST(ImageTest, a_failed_decode_empties_an_image_that_held_a_picture) {
    const std::vector<unsigned char> png = encodePng(2, 2, patternRgba(2, 2));
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    const std::vector<unsigned char> truncated = firstHalf(png);
    EXPECT_FALSE(image.initWithImageData(truncated.data(), truncated.size()));
    EXPECT_TRUE(image.isEmpty());
}

} // namespace
