#pragma once

#include <vector>

namespace engine {

// The decoded pixels of a texture: RGBA, 8 bits a channel, rows top to
// bottom with no padding. Immutable once made, so a worker thread can hand
// it to the engine thread and several textures may share it.
class TexturePixels {
public:
    TexturePixels(int width, int height, std::vector<unsigned char> rgba)
        : _width(width), _height(height), _rgba(std::move(rgba)) {}

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // width * height * 4 bytes.
    const std::vector<unsigned char>& getData() const { return _rgba; }

private:
    int _width;
    int _height;
    std::vector<unsigned char> _rgba;
};

} // namespace engine
