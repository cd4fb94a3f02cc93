/*
 * Holds one retained stencil beside the child list and forwards this node's lifecycle calls to it.
 * Nothing else here drives the stencil, so enter, exit and cleanup reach it through the overrides,
 * or through setStencil when it is swapped. Point queries combine StencilArea's answer with the
 * inversion flag.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/StencilArea.h"

#include <algorithm>
#include <cmath>

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    return autoreleasedOrNull(node, node->initWithStencil(stencil));
}

ClippingNode::~ClippingNode() { safeRelease(_stencil); }

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) {
        return;
    }
    // Retained before the old stencil is let go, since the new one may be held only by something
    // the old one owns.
    if (stencil) {
        stencil->retain();
    }
    if (_stencil) {
        if (isRunning()) {
            _stencil->onExitTransitionDidStart();
            _stencil->onExit();
        }
        // Runs even when this node is not running, and after any exit calls.
        _stencil->cleanup();
        _stencil->release();
    }
    _stencil = stencil;
    if (_stencil && isRunning() && !_stencil->isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold) {
    // std::clamp would let NaN through, so it is refused first.
    if (std::isnan(threshold)) {
        log("clipping", "alpha threshold NaN refused; keeping %f", _alphaThreshold);
        return;
    }
    _alphaThreshold = std::clamp(threshold, 0.0f, 1.0f);
}

bool ClippingNode::isInStencil(const Vec2& worldPoint) const {
    return _stencil && StencilArea::of(*this).covers(worldPoint);
}

bool ClippingNode::showsDescendantsAt(const Vec2& worldPoint) const {
    // A covered point shows normally (true != false) and is hidden when inverted (true != true).
    return !_stencil || isInStencil(worldPoint) != _inverted;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil && !_stencil->isRunning()) {
        _stencil->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) {
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExitTransitionDidStart() {
    // On the way out the stencil goes first, the reverse of the enter order.
    if (_stencil) {
        _stencil->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) {
        _stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) {
        _stencil->cleanup();
    }
    Node::cleanup();
}

} // namespace engine
