#pragma once

#include "engine/math/Vec2.h"

namespace engine {

class DeviceTexture;

// Where a picture lies on a device texture: the whole texture, or its part
// of a shared atlas page.
struct TextureRegion {
    // Not owned; null when the picture could not be placed.
    DeviceTexture* texture = nullptr;
    // The region's corners in the texture's coordinates (0..1, y down).
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;

    // The texture coordinate of the picture's own coordinate `uv` (0..1 over the picture).
    Vec2 map(const Vec2& uv) const { return {u0 + uv.x * (u1 - u0), v0 + uv.y * (v1 - v0)}; }
};

} // namespace engine
