#pragma once

// The pictures a machine's play screen shows, as pictures of one colour
// each, so that a drawn frame of the screen tells what shows where and
// costs what a screen full of pictures costs. Header-only, so the
// benchmarks can use it too.
#include "engine/math/Color4B.h"
#include "engine/runtime/Director.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/textures/TexturePixels.h"
#include "state/SlotsController.h"
#include "support/ControlBarPictures.h"

#include <memory>
#include <string>
#include <vector>

namespace play_screen_pictures {

// A reel cell's picture, as a machine's sheet gives it.
const engine::Size kSymbol(253, 220);
// The reel case is a frame: this wide, open inside, where the reels show.
constexpr int kCaseBorder = 40;

// The colour of picture `name`: opaque, taken from the name, and far enough
// from black and white that no other drawing is taken for it.
inline engine::Color4B colourOf(const std::string& name) {
    unsigned int hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    const auto channel = [hash](int shift) { return static_cast<unsigned char>(40 + ((hash >> shift) & 0xff) * 170 / 255); };
    return engine::Color4B(channel(0), channel(8), channel(16), 255);
}

// An autoreleased texture of `size` in the colour of `name`; with a
// `border`, open (transparent) inside it.
inline engine::Texture2D* texture(const std::string& name, engine::Size size, int border = 0) {
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    const engine::Color4B colour = colourOf(name);
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool open = border > 0 && x >= border && y >= border && x < width - border && y < height - border;
            unsigned char* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = open ? 0 : 255;
        }
    }
    return engine::Texture2D::createWithPixels(name, std::make_shared<engine::TexturePixels>(width, height, std::move(rgba)));
}

inline void addFrame(const std::string& name, engine::Size size, int border = 0) {
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture(name, size, border), engine::Rect(engine::Vec2::ZERO, size)), name);
}

// The control bar's pictures, the loaded machine's symbols and its backgrounds.
inline void addPlayScreenPictures() {
    for (const BarPicture& picture : kBarPictures) {
        addFrame(picture.name, picture.size, std::string(picture.name) == "case.png" ? kCaseBorder : 0);
    }
    slots_kelvo::SlotsController* controller = slots_kelvo::SlotsController::getInstance();
    std::string image;
    for (int column = 0; column < 5; ++column) {
        for (int position = 0; position < controller->getReelStripsLength(); ++position) {
            const std::string& picture =
                controller->getSymbolImageResourceName(image, controller->getSymbolStrByPos(column, position));
            if (!engine::SpriteFrameCache::getInstance()->findSpriteFrame(picture)) {
                addFrame(picture, kSymbol);
            }
        }
    }
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    for (const char* background : {"bg.jpg", "bg_hd.jpg"}) {
        textures->addTexture(background, texture(background, engine::Size(1920, 1080)));
    }
}

} // namespace play_screen_pictures
