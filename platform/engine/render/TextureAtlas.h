#pragma once

#include "engine/render/TextureRegion.h"

#include <memory>
#include <vector>

namespace engine {

class DeviceTexture;
class RenderDevice;

// Puts pictures on device textures: small ones together on shared pages,
// so that drawing them one after another needs no change of texture, and
// large ones on textures of their own. Each picture on a page has a border
// of its own edge pixels, so sampling it never reaches a neighbour: it
// looks as it would on a texture of its own, clamped at its edges.
class TextureAtlas {
public:
    // Places on `device`, which must outlive the atlas.
    explicit TextureAtlas(RenderDevice& device);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Places a width x height RGBA picture (rows top down). The region's
    // texture is owned by the atlas and lives until `remove`; it is null
    // when the device made no texture.
    TextureRegion place(int width, int height, const unsigned char* rgba);
    // Lets go of a placed picture: its own texture goes at once, a page
    // once none of its pictures is left.
    void remove(const TextureRegion& region);
    // A small white area on a page, for shapes filled with a colour in the
    // same draws as the pictures around them; placed on first use.
    const TextureRegion& white();

    size_t getPageCount() const { return _pages.size(); }

private:
    // A row of pictures of at most its height.
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };
    struct Page {
        std::unique_ptr<DeviceTexture> texture;
        std::vector<Shelf> shelves;
        int pictures = 0;
    };
    // Where a w x h block fits on `page`; false when it does not.
    static bool reserve(Page& page, int width, int height, int& x, int& y);
    TextureRegion placeOnPage(int width, int height, const unsigned char* rgba);

    RenderDevice& _device;
    std::vector<Page> _pages;
    std::vector<std::unique_ptr<DeviceTexture>> _own;
    TextureRegion _white;
};

} // namespace engine
