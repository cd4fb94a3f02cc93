/*
 * Packs small pictures into shared 1024 x 1024 pages and gives the others textures of their own.
 * `place` chooses between the two; on a page, `reserve` finds room on horizontal shelves,
 * `withBorder` pads the pixels, and the region returned covers only the picture inside its border.
 * A page counts its pictures, and `remove` frees the whole page when that count reaches zero;
 * until then the space of removed pictures is not used again.
 */
#include "engine/render/TextureAtlas.h"

#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int kPageSide = 1024;
// Pictures up to this on either side share pages.
constexpr int kLargestShared = 256;
constexpr int kBorder = 1;
// The white block and its border are all white, so any point of it samples white.
constexpr int kWhiteSide = 4;

// The picture with a border that repeats its edge pixels.
std::vector<unsigned char> withBorder(int width, int height, const unsigned char* rgba) {
    const int outerWidth = width + 2 * kBorder;
    const int outerHeight = height + 2 * kBorder;
    std::vector<unsigned char> out(static_cast<size_t>(outerWidth) * outerHeight * 4);
    for (int y = 0; y < outerHeight; ++y) {
        const int sourceRow = std::clamp(y - kBorder, 0, height - 1);
        for (int x = 0; x < outerWidth; ++x) {
            const int sourceColumn = std::clamp(x - kBorder, 0, width - 1);
            std::memcpy(&out[(static_cast<size_t>(y) * outerWidth + x) * 4],
                        &rgba[(static_cast<size_t>(sourceRow) * width + sourceColumn) * 4], 4);
        }
    }
    return out;
}

} // namespace

TextureAtlas::TextureAtlas(RenderDevice& device) : _device(device) {}

// Defined here because destroying the owned textures needs the full DeviceTexture type, which the
// header only declares.
TextureAtlas::~TextureAtlas() = default;

TextureRegion TextureAtlas::place(int width, int height, const unsigned char* rgba) {
    if (width <= kLargestShared && height <= kLargestShared) {
        TextureRegion region = placeOnPage(width, height, rgba);
        if (region.texture) {
            return region;
        }
    }
    // Reached by large pictures, and by small ones when no new page could be created.
    TextureRegion region;
    std::unique_ptr<DeviceTexture> texture = _device.createTexture(width, height, rgba);
    if (texture) {
        region.texture = texture.get();
        _own.push_back(std::move(texture));
    }
    return region;
}

// Takes the first shelf that is tall enough and has width left, otherwise opens a new one below
// the last. A shelf's height is fixed by its first block. With 258-pixel blocks (256 plus
// borders), three shelves end at 774; a fourth would end at 1032, past 1024, so the page is
// refused.
bool TextureAtlas::reserve(Page& page, int width, int height, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        if (height <= shelf.height && shelf.usedWidth + width <= kPageSide) {
            x = shelf.usedWidth;
            y = shelf.y;
            shelf.usedWidth += width;
            return true;
        }
    }
    const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
    if (top + height > kPageSide) {
        return false;
    }
    page.shelves.push_back({top, height, width});
    x = 0;
    y = top;
    return true;
}

TextureRegion TextureAtlas::placeOnPage(int width, int height, const unsigned char* rgba) {
    const int outerWidth = width + 2 * kBorder;
    const int outerHeight = height + 2 * kBorder;
    int x = 0;
    int y = 0;
    auto page = std::find_if(_pages.begin(), _pages.end(),
                             [&](Page& candidate) { return reserve(candidate, outerWidth, outerHeight, x, y); });
    if (page == _pages.end()) {
        Page fresh;
        fresh.texture = _device.createTexture(kPageSide, kPageSide, nullptr);
        if (!fresh.texture) {
            return {};
        }
        // Cannot fail on an empty page: a shared picture with its border is at most 258 pixels on
        // either side.
        reserve(fresh, outerWidth, outerHeight, x, y);
        _pages.push_back(std::move(fresh));
        // Adding a page may move the vector's storage, so the iterator is taken anew; the textures
        // themselves stay where they are, and earlier regions keep valid pointers.
        page = _pages.end() - 1;
    }
    const std::vector<unsigned char> bordered = withBorder(width, height, rgba);
    _device.updateTexture(*page->texture, x, y, outerWidth, outerHeight, bordered.data());
    ++page->pictures;
    constexpr float side = kPageSide;
    // The border is left out: a 10-pixel-wide picture reserved at x = 0 gets u from 1/1024 to
    // 11/1024.
    return {page->texture.get(), (x + kBorder) / side, (y + kBorder) / side, (x + kBorder + width) / side,
            (y + kBorder + height) / side};
}

// Call it once per placed region, since each call for a page lowers its count by one. A region
// with a null texture matches nothing and is ignored.
void TextureAtlas::remove(const TextureRegion& region) {
    auto own = std::find_if(_own.begin(), _own.end(), [&](const auto& texture) { return texture.get() == region.texture; });
    if (own != _own.end()) {
        _own.erase(own);
        return;
    }
    auto page = std::find_if(_pages.begin(), _pages.end(),
                             [&](const Page& candidate) { return candidate.texture.get() == region.texture; });
    if (page != _pages.end() && --page->pictures == 0) {
        _pages.erase(page);
    }
}

const TextureRegion& TextureAtlas::white() {
    // The block counts as a picture on its page, so that page does not empty while the block is in
    // place. If placing fails, the next call tries again.
    if (!_white.texture) {
        const std::vector<unsigned char> white(kWhiteSide * kWhiteSide * 4, 255);
        _white = placeOnPage(kWhiteSide, kWhiteSide, white.data());
    }
    return _white;
}

} // namespace engine
