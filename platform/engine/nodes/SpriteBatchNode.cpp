#include "engine/nodes/SpriteBatchNode.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& pictureName) {
    auto* node = new SpriteBatchNode();
    return autoreleasedOrNull(node, node->initWithPictureName(pictureName));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
    auto* node = new SpriteBatchNode();
    return autoreleasedOrNull(node, node->initWithTexture(texture));
}

SpriteBatchNode::~SpriteBatchNode() { safeRelease(_texture); }

bool SpriteBatchNode::initWithPictureName(const std::string& pictureName) {
    if (!init()) {
        return false;
    }
    _pictureName = pictureName;
    Texture2D* texture = Director::getInstance()->getTextureCache()->getTextureForKey(pictureName);
    if (!texture) {
        log("sprite", "no texture named '%s' for a sprite batch; its sprites show their own pictures",
            pictureName.c_str());
    }
    setTexture(texture);
    return true;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("sprite", "a sprite batch made from a texture needs one; none given");
        return false;
    }
    if (!init()) {
        return false;
    }
    _pictureName = texture->getKey();
    setTexture(texture);
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (texture) {
        texture->retain();
    }
    safeRelease(_texture);
    _texture = texture;
}

} // namespace engine
