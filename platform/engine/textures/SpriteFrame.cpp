/*
 * Builds immutable sprite frames through one checked factory, each frame owning a texture
 * reference from construction to destruction.
 */
#include "engine/textures/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/textures/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2(0, 0), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    // Must come before construction, because the constructor calls retain() on the texture
    // unchecked.
    if (!texture) {
        log("textures", "a sprite frame needs a texture; none given");
        return nullptr;
    }
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : _texture(texture), _rect(rect), _rotated(rotated), _offset(offset), _originalSize(originalSize) {
    // Paired with the release in the destructor, so the texture outlives its removal from any
    // cache while this frame exists.
    _texture->retain();
}

SpriteFrame::~SpriteFrame() { _texture->release(); }

// Never hits the null-texture refusal, since _texture is set once, non-null; the copy takes its
// own reference.
SpriteFrame* SpriteFrame::clone() const { return create(_texture, _rect, _rotated, _offset, _originalSize); }

} // namespace engine
