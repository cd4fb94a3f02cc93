/*
 * Encodes cairo surfaces as PNG in memory and writes byte strings to disk. pngBytes copies the
 * surface into a straight RGBA buffer, then libpng compresses it row by row while a callback
 * appends the output to a string. The surface still belongs to the caller, and the result is a
 * plain byte string that writeFile can store.
 */
#include "OutputFiles.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace art {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Cairo keeps ARGB premultiplied in native words; PNG wants straight RGBA bytes.
std::vector<unsigned char> straightRgba(cairo_surface_t* surface, int width, int height) {
    // Cairo may still hold pending drawing, so the surface must be flushed before its memory is
    // read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Source rows are stepped by stride, which may exceed width * 4, while the output rows are
    // tightly packed.
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        unsigned char* out = rgba.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t pixel = row[x];
            const unsigned alpha = pixel >> 24;
            const auto straight = [alpha](uint32_t channel) {
                // Adding alpha / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. Alpha 0 gives 0 and avoids dividing by zero.
                return static_cast<unsigned char>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
            };
            out[0] = straight((pixel >> 16) & 0xff);
            out[1] = straight((pixel >> 8) & 0xff);
            out[2] = straight(pixel & 0xff);
            out[3] = static_cast<unsigned char>(alpha);
        }
    }
    return rgba;
}

} // namespace

bool writeFile(const std::string& path, const std::string& bytes) {
    // The error can be dropped because opening the file below fails when its folder is missing.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::string pngBytes(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const std::vector<unsigned char> rgba = straightRgba(surface, width, height);
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error jumps back here with a non-zero value, so an empty string is the sign of
    // failure. The pixel buffer is built before this point, so the jump does not skip its
    // construction.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &bytes, appendBytes, nullptr);
    // Fast settings: generated art is rebuilt often and read once per run.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rgba.data() + static_cast<size_t>(y) * width * 4);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (name.empty()) return folder;
    return folder + "/" + name;
}

} // namespace art
