#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A node whose children are drawn only where its stencil node draws (or,
// inverted, only where it does not). The stencil is not a child: it is
// drawn in this node's space, follows its enter and exit so its actions
// run, and is held with one reference. What the stencil covers is the
// union of its shapes (StencilArea); the renderer clips to exactly that,
// and the same rule answers point queries, so touch handling can tell a
// hole from the dimmed part around it.
class ClippingNode : public Node {
public:
    // Autoreleased; a null stencil clips nothing until one is set.
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    virtual bool initWithStencil(Node* stencil);

    // Replaces the stencil; the old one leaves (and is cleaned up) if this node is running.
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    // Inverted: children show only outside the stencil.
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    // Stencil pixels count only where their alpha exceeds this (0 to 1,
    // clamped); 1, the default, counts every drawn pixel of the stencil's shapes.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return _alphaThreshold; }

    // Whether the stencil, where it stands now, covers `worldPoint`; false
    // without a stencil. For an inverted node: whether the point is in a hole.
    bool isInStencil(const Vec2& worldPoint) const;
    // Inside the stencil, or outside it when inverted; everywhere without one.
    bool showsDescendantsAt(const Vec2& worldPoint) const override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

private:
    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1;
};

} // namespace engine
