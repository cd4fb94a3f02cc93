/*
 * Shows a texture, or a part of one, found directly, through a sprite frame or by name. Every path
 * ends in show, which sets texture, rect, offset and content size together, while keepFrame tracks
 * the frame they came from, if any. The by-name helpers return nullptr on success and otherwise a
 * text saying what was missing. When a sprite is being made, that text goes to madeFrom, which may
 * refuse the sprite; when an existing sprite changes its picture, it goes to showMissing, which
 * empties the sprite but keeps the name asked for.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/PlaceholderArt.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// One resolver shared by all sprites, built on first use so that it does not depend on the order
// of static initialisation.
Sprite::PictureNameResolver& pictureNameResolver() {
    static Sprite::PictureNameResolver resolver;
    return resolver;
}

// The texture of a picture file, cached or loaded now; nullptr without a
// file, which the sprite reports itself, in one line.
Texture2D* pictureFile(const std::string& name) {
    TextureCache* textures = Director::getInstance()->getTextureCache();
    if (Texture2D* cached = textures->getTextureForKey(name)) {
        return cached;
    }
    // The path is checked before addImage, so a name without a file gives nullptr here and the
    // caller can word the one log line.
    return FileUtils::getInstance()->fullPathForFilename(name).empty() ? nullptr : textures->addImage(name);
}

} // namespace

void Sprite::setPictureNameResolver(PictureNameResolver resolver) { pictureNameResolver() = std::move(resolver); }

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& pictureName) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithPictureName(pictureName));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // A null texture still goes on, with an empty rect, so that initWithTexture does the refusing
    // and logging.
    return createWithTexture(texture, texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithSpriteFrameName(frameName));
}

Sprite::~Sprite() {
    safeRelease(_texture);
    safeRelease(_spriteFrame);
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithPictureName(const std::string& pictureName) {
    // init must succeed before any picture is looked up; && stops at the first failure.
    return init() && madeFrom(pictureName, showPictureNamed(pictureName));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("sprite", "a sprite made from a texture needs one; none given");
        return false;
    }
    if (!init()) {
        return false;
    }
    _pictureName = texture->getKey();
    show(texture, rect, rotated, Vec2::ZERO, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("sprite", "a sprite made from a sprite frame needs one; none given");
        return false;
    }
    if (!init()) {
        return false;
    }
    // A frame given directly carries no name here, so the texture's key is stored; showFrameNamed
    // stores the frame's name instead.
    _pictureName = frame->getTexture()->getKey();
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return init() && madeFrom(frameName, showFrameNamed(frameName));
}

void Sprite::setTexture(Texture2D* texture) {
    keepFrame(nullptr);
    if (!texture) {
        // Rect and content size go to zero, but _pictureName keeps its last value.
        show(nullptr, Rect::ZERO, false, Vec2::ZERO, Size::ZERO);
        return;
    }
    _pictureName = texture->getKey();
    // An empty rect means there is no part to preserve, so the whole texture is shown. Otherwise
    // the new texture is seen through the old rect: a sprite showing a 32 x 32 part still shows
    // that part, with its offset and content size unchanged.
    if (_rect.size == Size::ZERO) {
        show(texture, Rect(Vec2::ZERO, texture->getContentSize()), false, Vec2::ZERO, texture->getContentSize());
    } else {
        show(texture, _rect, _rectRotated, _frameOffset, getContentSize());
    }
}

void Sprite::setTexture(const std::string& pictureName) {
    if (const char* missing = showPictureNamed(pictureName)) {
        showMissing(pictureName, missing);
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The rect no longer comes from a frame, so the frame is released; the texture stays.
    keepFrame(nullptr);
    show(_texture, rect, rotated, Vec2::ZERO, untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("sprite", "no sprite frame given to sprite '%s'; it keeps its picture", _pictureName.c_str());
        return;
    }
    // The new frame is retained before the old one is released, so passing the current frame again
    // is harmless.
    keepFrame(frame);
    show(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (const char* missing = showFrameNamed(frameName)) {
        showMissing(frameName, missing);
    }
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares values, not pointers, so a different frame object with the same texture, rect,
    // rotation and offset also counts. The original size is not compared.
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _frameOffset;
}

Rect Sprite::getQuadRect() const {
    const Size& content = getContentSize();
    const float offsetX = _flippedX ? -_frameOffset.x : _frameOffset.x;
    const float offsetY = _flippedY ? -_frameOffset.y : _frameOffset.y;
    // Centres the trimmed picture in the content size, then moves it by the offset, which a flip
    // mirrors. With content 100 x 100, a 60 x 40 rect and offset (5, 0), the quad starts at (25,
    // 30); flipped in x, at (15, 30).
    return Rect((content.width - _rect.size.width) / 2 + offsetX, (content.height - _rect.size.height) / 2 + offsetY,
                _rect.size.width, _rect.size.height);
}

void Sprite::show(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& untrimmedSize) {
    // The reference count changes only when the texture does; _spriteFrame and _pictureName are
    // left to the callers.
    if (texture != _texture) {
        if (texture) {
            texture->retain();
        }
        safeRelease(_texture);
        _texture = texture;
    }
    _rect = rect;
    _rectRotated = rotated;
    _frameOffset = offset;
    setContentSize(untrimmedSize);
}

bool Sprite::madeFrom(const std::string& pictureName, const char* missing) {
    // Null means that the lookup succeeded and has already shown the picture.
    if (!missing) {
        return true;
    }
    if (!isPlaceholderArtOn()) {
        log("sprite", "%s named '%s'; no sprite made", missing, pictureName.c_str());
        return false;
    }
    showMissing(pictureName, missing);
    // Has to follow showMissing, which sets the size to zero. The rect stays empty, so a texture
    // set later is shown whole and replaces the 100 x 100 size.
    setContentSize(Size(PLACEHOLDER_ART_SIDE, PLACEHOLDER_ART_SIDE));
    return true;
}

void Sprite::showMissing(const std::string& pictureName, const char* what) {
    log("sprite", "%s named '%s'; the sprite shows a placeholder", what, pictureName.c_str());
    // Used for existing sprites whatever the placeholder setting says; only madeFrom consults it.
    keepFrame(nullptr);
    show(nullptr, Rect::ZERO, false, Vec2::ZERO, Size::ZERO);
    _pictureName = pictureName;
}

const char* Sprite::showPictureNamed(const std::string& pictureName) {
    if (const PictureNameResolver& resolver = pictureNameResolver()) {
        // A resolver decides alone: if the source it names lacks the picture, the other source is
        // not tried.
        if (resolver(pictureName) == PictureSource::SPRITE_FRAME) {
            return showFrameNamed(pictureName);
        }
        return showWholeTexture(pictureFile(pictureName), pictureName) ? nullptr : "no picture file";
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->getTextureForKey(pictureName);
    // Without a resolver the order is a texture already cached, then a sprite frame, then a file.
    // A cached texture therefore hides a frame of the same name, and a frame hides a file not
    // loaded yet.
    if (!texture && SpriteFrameCache::getInstance()->findSpriteFrame(pictureName)) {
        return showFrameNamed(pictureName);
    }
    return showWholeTexture(texture ? texture : pictureFile(pictureName), pictureName)
               ? nullptr
               : "no texture, sprite frame or picture file";
}

bool Sprite::showWholeTexture(Texture2D* texture, const std::string& pictureName) {
    if (!texture) {
        // Returns before anything changes, so the old picture stays until the caller handles the
        // failure.
        return false;
    }
    keepFrame(nullptr);
    const Size& size = texture->getContentSize();
    show(texture, Rect(Vec2::ZERO, size), false, Vec2::ZERO, size);
    _pictureName = pictureName;
    return true;
}

const char* Sprite::showFrameNamed(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(frameName);
    if (!frame) {
        return "no sprite frame";
    }
    setSpriteFrame(frame);
    // Set after the frame is shown, so the name asked for is kept rather than the key of the
    // texture the frame lies in.
    _pictureName = frameName;
    return nullptr;
}

void Sprite::keepFrame(SpriteFrame* frame) {
    // Null just drops the held frame; for a frame, retaining first makes it possible to pass the
    // one already held.
    if (frame) {
        frame->retain();
    }
    safeRelease(_spriteFrame);
    _spriteFrame = frame;
}

} // namespace engine
