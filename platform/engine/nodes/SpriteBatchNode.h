#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

// A node whose children are sprites showing one texture, which a backend
// may draw in one pass. It holds one reference to the texture. A child that
// is not a sprite of the batch's texture (the same texture object, or none
// for a batch without one) is refused with a log line.
class SpriteBatchNode : public Node {
public:
    // The texture of that name from the director's texture cache; an unknown
    // name still makes the node (without a texture) and logs one line.
    static SpriteBatchNode* create(const std::string& pictureName);
    // nullptr (and a log line) for a null texture.
    static SpriteBatchNode* createWithTexture(Texture2D* texture);
    ~SpriteBatchNode() override;

    virtual bool initWithPictureName(const std::string& pictureName);
    virtual bool initWithTexture(Texture2D* texture);

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    const std::string& getPictureName() const { return _pictureName; }

protected:
    SpriteBatchNode() = default;

private:
    Texture2D* _texture = nullptr;
    std::string _pictureName;
};

} // namespace engine
