/*
 * Draws the part of a sprite that a progress timer reveals, either a bar or a wedge. A bar is the
 * overlap of the visible rectangle with the picture's quad; a wedge is a triangle fan whose rim
 * follows the edges of the box. Texture coordinates are worked out from the final points, so the
 * picture is cropped and not squeezed. Without a texture the same shapes are filled with the
 * colour of the picture's name.
 */
#include "engine/render/NodePainter.h"

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Canvas.h"
#include "engine/nodes/SpritePicture.h"
#include "engine/render/TextureUploads.h"
#include "engine/render/Tint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180;

// Clockwise from straight up, the way the timer measures its sweep.
Vec2 direction(float degrees) {
    return {std::sin(degrees * kDegrees), std::cos(degrees * kDegrees)};
}

// Passing x before y to atan2 measures from straight up, clockwise. A point to the right gives 90;
// one to the left gives -90, returned as 270.
float angleOf(const Vec2& from, const Vec2& to) {
    const float degrees = std::atan2(to.x - from.x, to.y - from.y) / kDegrees;
    return degrees < 0 ? degrees + 360 : degrees;
}

// Where the ray from `centre` (inside `box`) leaves the box.
Vec2 exitPoint(const Rect& box, const Vec2& centre, const Vec2& ray) {
    // The nearest edge ahead wins, and an axis the ray does not move along is skipped, which
    // avoids dividing by zero. In a 100 x 50 box, from (50, 25) at 45 degrees, the right edge is
    // 70.7 away and the top 35.4, so the ray leaves at (75, 50).
    float distance = INFINITY;
    if (ray.x > 0) {
        distance = std::min(distance, (box.getMaxX() - centre.x) / ray.x);
    } else if (ray.x < 0) {
        distance = std::min(distance, (box.getMinX() - centre.x) / ray.x);
    }
    if (ray.y > 0) {
        distance = std::min(distance, (box.getMaxY() - centre.y) / ray.y);
    } else if (ray.y < 0) {
        distance = std::min(distance, (box.getMinY() - centre.y) / ray.y);
    }
    return centre + ray * distance;
}

// The wedge from 12 o'clock over `sweep` degrees (negative: anticlockwise),
// as a fan around its centre, turning at every corner of the box it passes.
std::vector<Vec2> wedge(const Rect& box, Vec2 centre, float sweep) {
    // exitPoint needs a centre inside the box; from outside, distances could turn negative.
    centre.x = std::clamp(centre.x, box.getMinX(), box.getMaxX());
    centre.y = std::clamp(centre.y, box.getMinY(), box.getMaxY());
    Vec2 corners[4];
    Canvas::cornersOf(box, corners);
    std::vector<float> angles{0, sweep};
    for (const Vec2& corner : corners) {
        float angle = angleOf(centre, corner);
        if (sweep < 0) {
            // Anticlockwise, a corner at 45 degrees is reached after 315, hence -315.
            angle -= 360;
        }
        // Only corners strictly inside the sweep become rim points. From the middle of a square
        // the corners lie at 45, 135, 225 and 315, so a sweep of 100 keeps just 45 and the rim
        // turns at 0, 45 and 100.
        if (std::fabs(angle) < std::fabs(sweep)) {
            angles.push_back(angle);
        }
    }
    // The rim must be in sweep order, descending when anticlockwise, or the fan's triangles would
    // overlap.
    std::sort(angles.begin(), angles.end(), [sweep](float a, float b) { return sweep > 0 ? a < b : a > b; });
    std::vector<Vec2> fan{centre};
    for (float angle : angles) {
        fan.push_back(exitPoint(box, centre, direction(angle)));
    }
    return fan;
}
} // namespace

void NodePainter::paintProgressTimer(const ProgressTimer& timer, const AffineTransform& toWorld) {
    const Sprite* sprite = timer.getSprite();
    if (!sprite) {
        return;
    }
    const SpritePicture picture = SpritePicture::of(*sprite);
    const TextureRegion* texture = _textures.find(sprite->getTexture());
    const SDL_Color color = tint(timer.getDisplayedColor(), timer.getDisplayedOpacity());
    if (timer.getType() == ProgressTimer::Type::BAR) {
        const Rect visible = timer.getBarVisibleRect();
        if (!texture) {
            paintMissingPicture(sprite->getPictureName(), visible, toWorld, timer.getDisplayedOpacity());
            return;
        }
        const Rect& quad = picture.quad;
        // The picture's quad can differ from the visible rectangle: visible from 0 to 60 and a
        // quad from 10 to 90 leave 10 to 60. No overlap draws nothing.
        const float x0 = std::max(visible.getMinX(), quad.getMinX()), x1 = std::min(visible.getMaxX(), quad.getMaxX());
        const float y0 = std::max(visible.getMinY(), quad.getMinY()), y1 = std::min(visible.getMaxY(), quad.getMaxY());
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        Vec2 corners[4];
        Canvas::cornersOf(Rect(x0, y0, x1 - x0, y1 - y0), corners);
        Vec2 uvs[4];
        for (int i = 0; i < 4; ++i) {
            uvs[i] = picture.uvAt(corners[i]);
        }
        _canvas.drawQuad(texture, toWorld, corners, uvs, color);
        return;
    }
    const float sweep = timer.getRadialSweep();
    if (sweep == 0) {
        return;
    }
    const Rect box = texture ? picture.quad : missingPictureBox(timer);
    std::vector<Vec2> fan;
    // A full turn or more is the whole box, drawn as a fan from its first corner with no need for
    // a centre.
    if (std::fabs(sweep) >= 360) {
        Vec2 corners[4];
        Canvas::cornersOf(box, corners);
        fan.assign(corners, corners + 4);
    } else {
        fan = wedge(box, timer.getRadialCentre(), sweep);
    }
    std::vector<Vec2> uvs;
    for (const Vec2& point : fan) {
        uvs.push_back(picture.uvAt(point));
    }
    // A null uvs pointer goes with a null texture, so the fan is filled with the plain colour.
    _canvas.drawFan(texture, toWorld, fan.data(), texture ? uvs.data() : nullptr, static_cast<int>(fan.size()),
                    texture ? color : missingPictureColor(sprite->getPictureName()));
}

} // namespace engine
