#include "engine/render/NodePainter.h"

#include "engine/nodes/CustomDrawNode.h"
#include "engine/nodes/DrawContext.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Canvas.h"
#include "engine/nodes/SpritePicture.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureUploads.h"
#include "engine/render/Tint.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A null node fails each cast and draws nothing, as does a node of another kind.
void NodePainter::paint(Node* node, const AffineTransform& toWorld) {
    // Most specific kinds first: a ProgressTimer draws its sprite itself.
    if (auto* timer = dynamic_cast<ProgressTimer*>(node)) {
        paintProgressTimer(*timer, toWorld);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        paintSprite(*sprite, toWorld);
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        paintLabel(*label, toWorld);
    } else if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        Vec2 corners[4];
        Canvas::cornersOf(Rect(Vec2::ZERO, layer->getContentSize()), corners);
        _canvas.fillQuad(toWorld, corners, tint(layer->getDisplayedColor(), layer->getDisplayedOpacity()));
    } else if (auto* custom = dynamic_cast<CustomDrawNode*>(node)) {
        DrawContext context(toWorld);
        custom->draw(context);
        // The shapes recorded by draw are painted with the transform the context holds afterwards,
        // which need not be the one it started with.
        paintShapes(context, context.getTransform(), *custom);
    } else if (auto* particles = dynamic_cast<ParticleSystemQuad*>(node)) {
        paintParticles(*particles, toWorld);
    }
}

void NodePainter::paintSprite(const Sprite& sprite, const AffineTransform& toWorld) {
    const TextureRegion* texture = _textures.find(sprite.getTexture());
    if (!texture) {
        // The sprite's colour is not used here, only its opacity; the fill comes from the name.
        paintMissingPicture(sprite.getPictureName(), missingPictureBox(sprite), toWorld,
                            sprite.getDisplayedOpacity());
        return;
    }
    const SpritePicture picture = SpritePicture::of(sprite);
    _canvas.drawQuad(texture, toWorld, picture.corners, picture.uvs,
                     tint(sprite.getDisplayedColor(), sprite.getDisplayedOpacity()));
}

Rect NodePainter::missingPictureBox(const Node& node) {
    const Size& size = node.getContentSize();
    if (size.width > 0 && size.height > 0) {
        return Rect(Vec2::ZERO, size);
    }
    // Shifting the square by the anchor puts the anchor point on the node's origin: an anchor of
    // (0.5, 0.5) centres the square there. A node with just one side at zero gets this square too.
    const Vec2& anchor = node.getAnchorPoint();
    return Rect(-anchor.x * PLACEHOLDER_ART_SIDE, -anchor.y * PLACEHOLDER_ART_SIDE, PLACEHOLDER_ART_SIDE,
                PLACEHOLDER_ART_SIDE);
}

// Each channel adds seven bits of the hash to 96, so it lies between 96 and 223.
SDL_Color NodePainter::missingPictureColor(const std::string& name) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        // Unsigned arithmetic wraps at 32 bits, which the hash relies on.
        hash = (hash ^ c) * 16777619u;
    }
    // Mid-range channels, so the black name stays readable on every box.
    return {static_cast<uint8_t>(96 + (hash & 0x7f)), static_cast<uint8_t>(96 + ((hash >> 8) & 0x7f)),
            static_cast<uint8_t>(96 + ((hash >> 16) & 0x7f)), 255};
}

void NodePainter::paintMissingPicture(const std::string& name, const Rect& box, const AffineTransform& toWorld,
                                      uint8_t opacity) {
    Vec2 corners[4];
    Canvas::cornersOf(box, corners);
    SDL_Color fill = missingPictureColor(name);
    // Replaces the opaque alpha of the name's colour, so the box fades with its node.
    fill.a = opacity;
    _canvas.fillQuad(toWorld, corners, fill);

    // The name, centred, as large as fits: at most a fifth of the box high.
    const float textHeight = std::min(box.size.height / 5, 24.0f);
    const TextRasterizer::Picture& text = _text.text(name, pixelSize(textHeight, toWorld));
    // Also keeps the division by the picture's height below from dividing by zero.
    if (!text.region.texture || text.height <= 0) {
        return;
    }
    float scale = textHeight / static_cast<float>(text.height);
    // A long name shrinks to nine tenths of the box's width. In a 100 x 100 box textHeight is 20;
    // a picture 240 x 40 would scale by 0.5 to a width of 120, so 90 / 240 = 0.375 wins and the
    // name is drawn 90 x 15.
    scale = std::min(scale, box.size.width * 0.9f / static_cast<float>(text.width));
    const float width = static_cast<float>(text.width) * scale;
    const float height = static_cast<float>(text.height) * scale;
    Canvas::cornersOf(Rect(box.getMidX() - width / 2, box.getMidY() - height / 2, width, height), corners);
    _canvas.drawQuad(&text.region, toWorld, corners, Canvas::WHOLE_TEXTURE, SDL_Color{0, 0, 0, opacity});
}

// The root of the determinant is the mean scale of the two axes: factors of 2 and 8 give 4, so
// size 10 becomes 40 pixels. The absolute value is needed because a flipped axis makes the
// determinant negative, and the minimum of 1 keeps a node scaled to nothing from asking for size
// 0.
int NodePainter::pixelSize(float size, const AffineTransform& toWorld) const {
    const AffineTransform toOutput = _canvas.getWorldToOutput() * toWorld;
    const float scale = std::sqrt(std::fabs(toOutput.a * toOutput.d - toOutput.b * toOutput.c));
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

} // namespace engine
