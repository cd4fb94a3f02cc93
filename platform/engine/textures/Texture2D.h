#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

#include <memory>
#include <string>

namespace engine {

// Decoded pixels of a texture; defined by the image loader.
class TexturePixels;

// One picture the engine can show, known by its key (the picture's name or
// path). Headless: the record carries sizes and, once an image loader has
// run, its pixels; the drawing backend uploads those.
class Texture2D : public Ref {
public:
    // Returns an autoreleased texture of the given size in pixels whose
    // content size in points is the same; nullptr (and a log line) when a
    // size is negative.
    static Texture2D* create(const std::string& key, const Size& pixelSize);
    // Same, with a content size of its own (pictures made for a denser screen).
    static Texture2D* create(const std::string& key, const Size& pixelSize, const Size& contentSize);
    // An autoreleased texture holding decoded pixels, sized by them; nullptr
    // (and a log line) when `pixels` is null.
    static Texture2D* createWithPixels(const std::string& key, std::shared_ptr<TexturePixels> pixels);

    const std::string& getKey() const { return _key; }
    const Size& getPixelSize() const { return _pixelSize; }
    // Size in points: what sprites showing the whole texture take.
    const Size& getContentSize() const { return _contentSize; }

    // The loader's pixels, shared with whoever else holds them; null until loaded.
    void setPixels(std::shared_ptr<TexturePixels> pixels) { _pixels = std::move(pixels); }
    const std::shared_ptr<TexturePixels>& getPixels() const { return _pixels; }

private:
    Texture2D(const std::string& key, const Size& pixelSize, const Size& contentSize)
        : _key(key), _pixelSize(pixelSize), _contentSize(contentSize) {}

    std::string _key;
    Size _pixelSize;
    Size _contentSize;
    std::shared_ptr<TexturePixels> _pixels;
};

} // namespace engine
