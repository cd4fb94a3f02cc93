#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color3B.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scheduler;

// An element of the scene tree: a position, a transform, visual properties
// every drawn kind shares, children, and its own actions and schedules.
//
// A parent holds one reference to each child. A node not inside the running
// scene has its schedules, actions and owner-bound event listeners paused;
// `onEnter` resumes them and `onExit` pauses them again. `cleanup` (run when
// a node is removed with cleanup, and by the destructor) drops them all.
// A node uses the scheduler, action manager and event dispatcher of the
// director that existed when it was made, so it must not outlive it.
//
// Coordinates are y up. The transform to the parent is
//   translate(position) * rotate * skew * scale * translate(-anchor in points)
// so the anchor point sits at the position; with the anchor ignored for
// position, the node's origin sits there instead (rotation and scale still
// pivot on the anchor). The 3-D rotation is drawn as its 2-D projection:
// rotating by a degrees around y multiplies the x scale by cos(a), around x
// multiplies the y scale by cos(a) (a card turning on its vertical axis
// narrows to nothing at 90 degrees).
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // An autoreleased empty node, or nullptr.
    static Node* create();
    // Subclasses extend it; false makes `create` fail.
    virtual bool init();
    ~Node() override;

    // --- Tree. Each add retains the child; each removal releases it.
    // Refuses (with a log line) a null child, one that already has a
    // parent, or one that would make a cycle. Adding to a running node
    // runs the child's onEnter and onEnterTransitionDidFinish.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Removing from a running node runs the child's onExitTransitionDidStart
    // and onExit; with `cleanup`, its (and its subtree's) actions, schedules
    // and owner-bound listeners are dropped. Unknown children are ignored.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // The first child with this tag (or name), not retained for the caller; nullptr when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order once sorted (visits sort); until then, new children are last.
    const Vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    // Children are drawn by local z-order, lower first; children with a
    // negative z before their parent. Equal z keep the order they were
    // added or reordered in.
    virtual void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();
    // Reorders this node inside its parent.
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    // Not used by the tree's order; the drawing backend and the touch
    // ordering read it.
    void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }
    float getGlobalZOrder() const { return _globalZOrder; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    // Not owned.
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }
    // Retained until replaced or the node dies.
    void setUserObject(Ref* userObject);
    Ref* getUserObject() const { return _userObject; }

    // --- Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // As a fraction of the content size; (0, 0) for a plain node.
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& contentSize);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Only meaningful when both scales are equal; gives the x scale.
    float getScale() const { return _scaleX; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    // Degrees around x, y and z; z is the 2-D rotation (clockwise).
    virtual void setRotation3D(const Vec3& degrees);
    Vec3 getRotation3D() const { return {_rotationX, _rotationY, _rotation}; }
    // Degrees. Skew x shears horizontally with height (x += y * tan(skewX)),
    // skew y vertically with width (y += x * tan(skewY)).
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // From this node's space to its parent's.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }
    // From this node's space to the root's (the scene's parent space).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space (bounding box of its corners).
    virtual Rect getBoundingBox() const;
    // Whether a world point falls inside the content rectangle. A node
    // scaled to nothing contains no point.
    bool hitTest(const Vec2& worldPoint) const;
    // Whether this node lets its descendants show at a world point: always,
    // but for clipping nodes and panels that clip (only inside their
    // stencil or rectangle, or outside an inverted stencil).
    virtual bool showsDescendantsAt(const Vec2& /*worldPoint*/) const { return true; }
    // Whether every ancestor lets this node show at a world point: where the
    // node can be seen, and so touched.
    bool isUnclippedAt(const Vec2& worldPoint) const;

    // --- Visual properties the drawing backend reads.
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    // Own opacity times the parent's displayed one when the parent cascades.
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    // Off by default: whether children's displayed opacity (colour) takes this node's.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    // Recomputes the displayed value from the parent's and passes it on
    // when cascading. Subclasses that draw several parts extend them.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Calls `visitor` for this node and its subtree in draw order: children
    // with negative z, the node, then the others, each sorted, with the
    // node-to-world transform given `parentToWorld` for this node's parent.
    // Hidden nodes and their subtrees are skipped unless `includeHidden`.
    // The visitor must not add or remove children of visited nodes; collect
    // first, then act. The renderer and the touch ordering both use it.
    using Visitor = std::function<void(Node*, const AffineTransform&)>;
    void visit(const Visitor& visitor, const AffineTransform& parentToWorld = AffineTransform::IDENTITY,
               bool includeHidden = false);

    // --- Life cycle. Overrides call the base first (last for the exits).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Drops this subtree's actions, schedules and owner-bound listeners.
    virtual void cleanup();
    // Whether the node is inside the running scene.
    bool isRunning() const { return _running; }

    // --- Actions. The manager retains the action.
    // Starts the action on this node and returns it; nullptr stays nullptr.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Schedules, keyed per node. Scheduling a key again replaces it.
    // Calls the virtual `update(dt)` every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every `interval` seconds (0: every frame), forever.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    // `repeat` more calls after the first (Scheduler::REPEAT_FOREVER), the first after `delay`.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses (resumes) this node's schedules, actions and owner-bound listeners.
    void pause();
    void resume();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

protected:
    Node();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    bool isAncestorOrSelf(const Node* node) const;
    uint8_t opacityForChildren() const { return _cascadeOpacityEnabled ? _displayedOpacity : 255; }
    Color3B colorForChildren() const { return _cascadeColorEnabled ? _displayedColor : Color3B::WHITE; }
    void markTransformDirty() { _transformDirty = true; }
    // Runs `action` on each current child that is still a child when its turn comes.
    void forEachChild(const std::function<void(Node*)>& action);

    Vector<Node*> _children;
    Node* _parent = nullptr;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    // Breaks ties between equal z: later arrivals draw later.
    unsigned long long _orderOfArrival = 0;
    bool _childrenOrderDirty = false;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    float _rotationX = 0;
    float _rotationY = 0;
    float _skewX = 0;
    float _skewY = 0;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

    bool _visible = true;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    bool _running = false;
    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
};

} // namespace engine
