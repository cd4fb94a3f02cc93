#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

// A node showing one picture: a rectangle of a texture, or a sprite frame.
// Anchored at its centre. Colour and opacity are the node's displayed ones.
//
// Pictures are named. A name is looked up first among the textures of the
// director's texture cache (the sprite shows the whole texture), then among
// the sprite frames, then loaded as a picture file into the texture cache.
// A game can replace that lookup with its own rule (setPictureNameResolver).
// A name found nowhere makes no sprite (one log line), unless the developer
// setting of PlaceholderArt.h is on: then the sprite keeps the name, has no
// texture and a content size of 0, and the drawing backend shows a labelled
// box in its place. An existing sprite told to show such a name does the
// same whatever the setting: it has lost its picture.
//
// The sprite holds one reference to its texture and to its frame, so
// removing either from its cache never invalidates the sprite.
class Sprite : public Node {
public:
    // Where a picture asked for by name comes from.
    enum class PictureSource { FILE, SPRITE_FRAME };
    using PictureNameResolver = std::function<PictureSource(const std::string& pictureName)>;
    // Installs the rule that `create(pictureName)` and `setTexture(pictureName)`
    // follow from now on: FILE shows the whole texture of that picture file
    // (cached or loaded), SPRITE_FRAME the frame of that name. An empty
    // resolver brings back the lookup described above. Engine thread only.
    static void setPictureNameResolver(PictureNameResolver resolver);

    // Each returns an autoreleased sprite, or nullptr (with a log line) when
    // the given texture or frame is null or, placeholder art off, no
    // picture or frame has the given name.
    static Sprite* create();
    static Sprite* create(const std::string& pictureName);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithPictureName(const std::string& pictureName);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // Shows the texture with the current rect, or the whole texture when the
    // sprite showed nothing; null leaves the sprite without a picture.
    virtual void setTexture(Texture2D* texture);
    // Shows the picture of that name, as `create(pictureName)` finds it.
    void setTexture(const std::string& pictureName);
    Texture2D* getTexture() const { return _texture; }

    // Shows that rect of the current texture; the content size becomes the
    // untrimmed size (the rect's own size by default).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    // Shows the frame: its texture, rect and rotation, its original size as
    // the content size, its offset inside that size. Null is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The frame of that name; a missing one leaves the sprite without a
    // picture, keeping the name.
    void setSpriteFrame(const std::string& frameName);
    // The frame shown; nullptr when the sprite shows a rect it was given
    // directly, or nothing.
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    // Whether the sprite shows the frame's picture: same texture, rect,
    // rotation and offset.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Flipping mirrors the picture inside the content size (and a trimmed
    // frame's offset with it).
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // The name the picture was asked for (the texture's key when the sprite
    // was made from a texture); what the backend labels a missing picture with.
    const std::string& getPictureName() const { return _pictureName; }
    // Whether there is no texture to draw.
    bool isPictureMissing() const { return _texture == nullptr; }
    // Where the texture rect is drawn in the node's space: inside the
    // content size, moved by a trimmed frame's offset, flips applied.
    Rect getQuadRect() const;

protected:
    Sprite() = default;

private:
    void show(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& untrimmedSize);
    // Whether a sprite being made from that name goes on, given what was
    // missing (null: nothing), as placeholder art allows.
    bool madeFrom(const std::string& pictureName, const char* missing);
    void showMissing(const std::string& pictureName, const char* what);
    // Each shows the named picture; null when shown, else what is missing.
    const char* showPictureNamed(const std::string& pictureName);
    const char* showFrameNamed(const std::string& frameName);
    bool showWholeTexture(Texture2D* texture, const std::string& pictureName);
    void keepFrame(SpriteFrame* frame);

    Texture2D* _texture = nullptr;
    SpriteFrame* _spriteFrame = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    // A trimmed frame's offset of the rect's centre from the content's centre.
    Vec2 _frameOffset;
    bool _flippedX = false;
    bool _flippedY = false;
    std::string _pictureName;
};

} // namespace engine
