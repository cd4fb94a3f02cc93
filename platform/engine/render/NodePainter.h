#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"

#include <SDL_pixels.h>

#include <cstdint>
#include <string>

namespace engine {

class Canvas;
class DrawList;
class Label;
class Node;
class ParticleSystemQuad;
class ProgressTimer;
class Sprite;
class TextRasterizer;
class TextureUploads;

// Draws what one node shows by itself (its children are drawn as nodes of
// their own), by its kind: sprites, labels, colour layers, custom-drawn
// shapes, progress timers and particles. Other nodes show nothing.
class NodePainter {
public:
    // All three must outlive the painter.
    NodePainter(Canvas& canvas, TextureUploads& textures, TextRasterizer& text)
        : _canvas(canvas), _textures(textures), _text(text) {}

    // `toWorld` is the node's node-to-world transform of this frame.
    void paint(Node* node, const AffineTransform& toWorld);

    // The box drawn for a picture no file provides, in the node's space:
    // the content rectangle, or a default square placed by the anchor when
    // the node has no size.
    static Rect missingPictureBox(const Node& node);
    // The box's fill: the same for the same name on every run.
    static SDL_Color missingPictureColor(const std::string& name);

private:
    void paintSprite(const Sprite& sprite, const AffineTransform& toWorld);
    void paintMissingPicture(const std::string& name, const Rect& box, const AffineTransform& toWorld,
                             uint8_t opacity);
    void paintLabel(const Label& label, const AffineTransform& toWorld);
    void paintLetters(const Label& label, const AffineTransform& toWorld, SDL_Color color);
    void paintShapes(const DrawList& shapes, const AffineTransform& toWorld, const Node& node);
    void paintProgressTimer(const ProgressTimer& timer, const AffineTransform& toWorld);
    void paintParticles(const ParticleSystemQuad& particles, const AffineTransform& toWorld);
    // The pixel size to rasterise text of `size` points at, as drawn through `toWorld`.
    int pixelSize(float size, const AffineTransform& toWorld) const;

    Canvas& _canvas;
    TextureUploads& _textures;
    TextRasterizer& _text;
};

} // namespace engine
