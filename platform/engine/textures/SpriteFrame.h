#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

// One picture inside a texture, usually a cell of a sprite sheet. The rect is
// where the picture lies in the texture, in points, with the picture's own
// (upright) width and height; a rotated picture is stored turned a quarter
// clockwise, so it covers rect.height x rect.width of the texture. A trimmed
// picture lost its transparent border: `originalSize` is the untrimmed size
// and `offset` moves the kept rect's centre from the untrimmed centre.
class SpriteFrame : public Ref {
public:
    // Returns an autoreleased, untrimmed frame; it holds one reference to the
    // texture. nullptr (and a log line) when the texture is null.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;

    // An autoreleased copy sharing the texture.
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* _texture;
    Rect _rect;
    bool _rotated;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace engine
