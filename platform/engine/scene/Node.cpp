/*
 * Keeps the scene tree and carries state through it. Geometry setters only mark the transform
 * dirty, and the next read rebuilds it, while opacity and colour are pushed down to the children
 * at once. Entering, exiting and cleanup walk a copy of the child list, since their callbacks may
 * change the tree. Actions, schedules and listeners live in the director's managers with the node
 * as their target, so a node must drop them there before it dies.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Shared by all nodes and only ever raised, so a higher number means a later add or reorder under
// whichever parent.
unsigned long long s_nextArrival = 0;

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Scales the product back to 0..255, rounding down: 128 with 128 gives 16384 / 255 = 64, and 255
// leaves the other value unchanged. The operands are promoted to int, so the product does not
// overflow.
uint8_t multiplyChannel(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>(own * parent / 255);
}
} // namespace

Node* Node::create() {
    auto* node = new Node();
    return autoreleasedOrNull(node, node->init());
}

Node::Node()
    : _scheduler(Director::getInstance()->getScheduler()),
      _actionManager(Director::getInstance()->getActionManager()),
      _eventDispatcher(Director::getInstance()->getEventDispatcher()) {}

bool Node::init() {
    return true;
}

Node::~Node() {
    // A child that someone else retains outlives this node, so its back pointer must not be left
    // pointing here.
    for (Node* child : _children) {
        child->_parent = nullptr;
    }
    _actionManager->removeAllActionsFromTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
    safeRelease(_userObject);
}

// --- Tree

void Node::addChild(Node* child) {
    // The null test only guards the read of the z-order; the three-argument overload does the
    // refusing.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The last test walks up from this node. With A above B above C, C refuses A because the walk
    // from C reaches A; a node added to itself is found at the first step.
    if (!child || child->_parent || child->isAncestorOrSelf(this)) {
        log("node", "addChild refused: the child must exist, have no parent and not contain the new parent");
        return;
    }
    insertChild(child, localZOrder);
    child->_tag = tag;
    child->_parent = this;
    child->updateDisplayedOpacity(opacityForChildren());
    child->updateDisplayedColor(colorForChildren());
    // Entering comes last, so the child's onEnter finds its parent, tag, order and displayed
    // opacity and colour already in place.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Appends without sorting and leaves that to the next sortAllChildren, so adding many children
// costs one sort.
void Node::insertChild(Node* child, int localZOrder) {
    _children.pushBack(child);
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++s_nextArrival;
    _childrenOrderDirty = true;
}

bool Node::isAncestorOrSelf(const Node* node) const {
    for (const Node* current = node; current; current = current->_parent) {
        if (current == this) {
            return true;
        }
    }
    return false;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->_parent == this) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child's exit may remove it itself or drop other references to it.
    child->retain();
    // Exit and cleanup run while the child is still attached, so its callbacks can still reach the
    // parent.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Tested again because a callback above may already have removed the child, or moved it to
    // another parent whose link must stay.
    if (child->_parent == this) {
        child->_parent = nullptr;
        _children.eraseObject(child);
        // Returns the child to the values of a node without a parent, where its own opacity and
        // colour show unscaled.
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("node", "removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (!child) {
        log("node", "removeChildByName: no child named '%s'", name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Goes through the virtual removeChild, so a subclass that overrides it sees these removals
    // too.
    forEachChild([this, cleanup](Node* child) { removeChild(child, cleanup); });
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) {
        // The parent may hold the last reference, so this node may be gone when the call returns;
        // touch no member after it.
        _parent->removeChild(this, cleanup);
    }
}

void Node::forEachChild(const std::function<void(Node*)>& action) {
    // A copy, since the action may add or remove children; it keeps each alive too.
    const Vector<Node*> children(_children);
    for (Node* child : children) {
        // Skips a child that an earlier action took away: with A, B and C, if A's action removes
        // B, only A and C are called. Children added meanwhile are not in the copy and get no
        // call.
        if (child->_parent == this) {
            action(child);
        }
    }
}

Node* Node::getChildByTag(int tag) const {
    // Untagged nodes all carry INVALID_TAG, so a search for it would return whichever untagged
    // child comes first.
    if (tag == INVALID_TAG) {
        return nullptr;
    }
    auto found = std::find_if(_children.begin(), _children.end(), [tag](Node* child) { return child->_tag == tag; });
    return found == _children.end() ? nullptr : *found;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    auto found =
        std::find_if(_children.begin(), _children.end(), [&name](Node* child) { return child->_name == name; });
    return found == _children.end() ? nullptr : *found;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) {
        log("node", "reorderChild: not a child of this node; ignored");
        return;
    }
    child->_localZOrder = localZOrder;
    // A fresh number moves the child behind its equals even when its z stays the same: with A, B
    // and C all at 0, reordering A to 0 gives B, C, A.
    child->_orderOfArrival = ++s_nextArrival;
    _childrenOrderDirty = true;
}

void Node::sortAllChildren() {
    if (!_childrenOrderDirty) {
        return;
    }
    // std::sort does not keep the order of equal elements, so the arrival number has to settle
    // ties.
    std::sort(_children.begin(), _children.end(), [](const Node* left, const Node* right) {
        return left->_localZOrder != right->_localZOrder ? left->_localZOrder < right->_localZOrder
                                                         : left->_orderOfArrival < right->_orderOfArrival;
    });
    _childrenOrderDirty = false;
}

// The parent has to do the change, since it must mark its child order dirty. Without a parent the
// value is only stored, and addChild(child) uses it later.
void Node::setLocalZOrder(int localZOrder) {
    if (_parent) {
        _parent->reorderChild(this, localZOrder);
    } else {
        _localZOrder = localZOrder;
    }
}

void Node::setUserObject(Ref* userObject) {
    // Retained before the old object is released, so setting the same object again cannot destroy
    // it in between.
    if (userObject) {
        userObject->retain();
    }
    safeRelease(_userObject);
    _userObject = userObject;
}

// --- Geometry

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    _anchorPoint = anchorPoint;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// The anchor in points is a fraction of this size, so a resize changes the transform as well.
void Node::setContentSize(const Size& contentSize) {
    _contentSize = contentSize;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

// Uses the virtual setters for each axis, so a subclass that overrides those two also catches both
// forms of setScale.
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& degrees) {
    _rotationX = degrees.x;
    _rotationY = degrees.y;
    // Marks the transform dirty for the x and y angles stored above as well.
    setRotation(degrees.z);
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

// Returns a reference to the cached transform, which the next rebuild overwrites; copy it to keep
// the value.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) {
        return _transform;
    }
    const Vec2 anchor = getAnchorPointInPoints();
    // With the anchor ignored, adding it here offsets the last translation below. Position (10,
    // 20), size 100 by 50 and anchor (0.5, 0.5) give origin (60, 45); unrotated at scale 1, the
    // corner (0, 0) then lands on 60 - 50 = 10 and 45 - 25 = 20.
    const Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    // Past 90 degrees the cosine is negative and mirrors the node: at 180 degrees a scale of 1
    // becomes -1.
    const float scaleX = _scaleX * std::cos(_rotationY * kRadiansPerDegree);
    const float scaleY = _scaleY * std::cos(_rotationX * kRadiansPerDegree);
    const AffineTransform skew(1, std::tan(_skewY * kRadiansPerDegree), std::tan(_skewX * kRadiansPerDegree), 1, 0,
                               0);
    // Applied to a point from right to left: the anchor moves to the origin, then come scale, skew
    // and rotation, then the move into place. The angle is negated because degrees here run
    // clockwise.
    _transform = AffineTransform::translation(origin.x, origin.y) *
                 AffineTransform::rotation(-_rotation * kRadiansPerDegree) * skew *
                 AffineTransform::scaling(scaleX, scaleY) * AffineTransform::translation(-anchor.x, -anchor.y);
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Goes from the parent up to the root, so the node's own transform applies first. The result
    // is not cached, so each call costs one step per ancestor.
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->_parent) {
        transform = AffineTransform::concat(transform, ancestor->getNodeToParentTransform());
    }
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Size 100 by 50 with a middle anchor makes the anchor (50, 25) in node space, so a world point
// lying on it comes out as (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

bool Node::hitTest(const Vec2& worldPoint) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    // A scale of 0 flattens the rectangle and leaves no inverse, so this must be asked before
    // invert().
    if (!toWorld.isInvertible()) {
        return false;
    }
    return Rect(Vec2::ZERO, _contentSize).containsPoint(toWorld.invert().apply(worldPoint));
}

bool Node::isUnclippedAt(const Vec2& worldPoint) const {
    // Starts at the parent because a node's own clipping limits its descendants, not itself.
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->_parent) {
        if (!ancestor->showsDescendantsAt(worldPoint)) {
            return false;
        }
    }
    return true;
}

// --- Opacity and colour

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // Computed from the own value and the parent's, not from the old displayed one, so repeated
    // calls do not compound.
    updateDisplayedOpacity(_parent ? _parent->opacityForChildren() : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiplyChannel(_realOpacity, parentOpacity);
    // A node that does not cascade ends the walk, as its children's displayed opacity does not
    // depend on it.
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent ? _parent->colorForChildren() : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = {multiplyChannel(_realColor.r, parentColor.r), multiplyChannel(_realColor.g, parentColor.g),
                       multiplyChannel(_realColor.b, parentColor.b)};
    if (_cascadeColorEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacityEnabled = enabled;
    // Needed when switching off too: opacityForChildren then gives 255, and the children return to
    // their own opacity.
    for (Node* child : _children) {
        child->updateDisplayedOpacity(opacityForChildren());
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColorEnabled = enabled;
    for (Node* child : _children) {
        child->updateDisplayedColor(colorForChildren());
    }
}

// --- Traversal

void Node::visit(const Visitor& visitor, const AffineTransform& parentToWorld, bool includeHidden) {
    if (!_visible && !includeHidden) {
        return;
    }
    // Must come before the loops, which split the list at the first z of 0 or more: with z of -1,
    // 0 and 2, one child is visited, then this node, then the other two.
    sortAllChildren();
    // Handed down to the children, so each node costs one multiplication instead of a walk up to
    // the root.
    const AffineTransform toWorld = AffineTransform::concat(getNodeToParentTransform(), parentToWorld);
    size_t index = 0;
    for (; index < _children.size() && _children.at(index)->_localZOrder < 0; ++index) {
        _children.at(index)->visit(visitor, toWorld, includeHidden);
    }
    visitor(this, toWorld);
    for (; index < _children.size(); ++index) {
        _children.at(index)->visit(visitor, toWorld, includeHidden);
    }
}

// --- Life cycle

void Node::onEnter() {
    // Set first, so children added by the children's onEnter enter too.
    _running = true;
    resume();
    forEachChild([](Node* child) {
        // A child that a sibling's onEnter removed and added again has already entered through
        // addChild and must not enter twice.
        if (!child->_running) {
            child->onEnter();
        }
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChild([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChild([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Cleared first, so addChild does not enter a child added during the exit, and actions or
    // schedules started from here on begin paused.
    _running = false;
    pause();
    forEachChild([](Node* child) {
        if (child->_running) {
            child->onExit();
        }
    });
}

// Leaves the children attached, so a removed subtree can be added again, but its actions,
// schedules and listeners must then be set up anew.
void Node::cleanup() {
    _actionManager->removeAllActionsFromTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
    forEachChild([](Node* child) { child->cleanup(); });
}

// --- Actions

Action* Node::runAction(Action* action) {
    if (action) {
        // The last argument starts the action paused while the node is outside the running scene;
        // onEnter's resume sets it going.
        _actionManager->addAction(action, this, !_running);
    }
    return action;
}

void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return _actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// --- Schedules

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    _scheduler->scheduleUpdate(this, priority, !_running);
}

void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}

// Does nothing, so a subclass that calls scheduleUpdate overrides it to get its work done each
// frame.
void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // The other schedule forms end here. A repeat of 2 means three calls in all, and as with
    // actions, a node that is not running starts its schedule paused.
    _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // With a repeat of 0 the first call is also the last, so the interval of 0 plays no part.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    _scheduler->unschedule(key, this);
}

// Makes the same scheduler call as cleanup, but for this node alone: its children's schedules, its
// actions and its listeners stay.
void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return _scheduler->isScheduled(key, this);
}

// Reaches this node only; on exit each child pauses itself through its own onExit. It leaves
// _running as it is, so an action or schedule started after a manual pause on a running node is
// not started paused.
void Node::pause() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

// Since onEnter calls this, a pause made by hand before the node enters is lifted when it does.
void Node::resume() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

} // namespace engine
