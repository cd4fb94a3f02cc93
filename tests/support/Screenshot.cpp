#include "support/Screenshot.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

#include <algorithm>

engine::Color4B Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    const unsigned char* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool Screenshot::isUniform() const {
    for (size_t i = 4; i < rgba.size(); ++i) {
        if (rgba[i] != rgba[i % 4]) {
            return false;
        }
    }
    return true;
}

Screenshot takeScreenshot(int frames, int width, int height, engine::RenderBackend backend) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(1.0f / 60);
    }
    Screenshot shot;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(width, height, backend);
    if (!renderer) {
        return shot;
    }
    renderer->drawScene(director->getRunningScene());
    shot.width = width;
    shot.height = height;
    shot.rgba = renderer->readPixels();
    return shot;
}
