/*
 * Keeps a node whose children are sprites of one shared texture. Both factories settle the picture
 * name and the texture before handing the node out, and addChild then compares each newcomer with
 * that texture by pointer. The comparison happens only at the moment of adding; setTexture does
 * not look at children already present.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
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

// The null test comes before init because the picture name is read from the texture's key further
// down.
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

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // The cast gives null for a child of another class, so getTexture is called only on a real
    // sprite. A null child skips the refusal and goes on to Node::addChild.
    if (child && (!sprite || sprite->getTexture() != _texture)) {
        log("sprite", "sprite batch '%s' refuses a child that is not a sprite of its texture ('%s')",
            _pictureName.c_str(), sprite ? sprite->getPictureName().c_str() : "not a sprite");
        return;
    }
    Node::addChild(child, localZOrder, tag);
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    // Retaining comes before releasing: when the same texture is set again and the batch holds its
    // last reference, the reverse order would destroy it while still in use.
    if (texture) {
        texture->retain();
    }
    safeRelease(_texture);
    _texture = texture;
}

} // namespace engine
