/*
 * Makes picture files in memory and stores them as a separate step: patternRgba() supplies pixels,
 * encodePng() or encodeJpeg() turns them into a file's bytes, and writeFile() puts those on disk.
 * Both encoders read rows from the top without padding, four bytes a pixel, so `rgba` must hold
 * width * height * 4 bytes.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

// Encodes small pictures for tests with the same libraries the engine
// decodes with, so a test can write a PNG or a JPEG of known pixels.
namespace picture_files {

// A width x height RGBA picture whose pixel (x, y) is (x * 50, y * 50, 100 + x + y, 255 - x).
inline std::vector<unsigned char> patternRgba(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // The cast keeps the low eight bits, so wider pictures wrap: x = 6 gives 300, stored
            // as 44.
            pixel[0] = static_cast<unsigned char>(x * 50);
            pixel[1] = static_cast<unsigned char>(y * 50);
            pixel[2] = static_cast<unsigned char>(100 + x + y);
            pixel[3] = static_cast<unsigned char>(255 - x);
        }
    }
    return rgba;
}

inline std::vector<unsigned char> encodePng(int width, int height, const std::vector<unsigned char>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only works out the size needed; the second one writes, and sets
    // `size` to the bytes really used.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<unsigned char> png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr);
    png.resize(size);
    return png;
}

// Drops the alpha of `rgba`; quality 95.
inline std::vector<unsigned char> encodeJpeg(int width, int height, const std::vector<unsigned char>& rgba) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that must be set before this call, and the
    // quality after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library advances next_scanline with each row written, which ends the loop. At width
        // 3, row 2 starts at byte 2 * 3 * 4 = 24.
        JSAMPROW row = const_cast<unsigned char*>(rgba.data()) + info.next_scanline * width * 4;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest() had the library allocate this buffer, and freeing it is left to the caller.
    std::free(buffer);
    return jpeg;
}

inline bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that it happens even after a short write; it also flushes, so its
    // failure counts as a failed write.
    return std::fclose(file) == 0 && written;
}

} // namespace picture_files
