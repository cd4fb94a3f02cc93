#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Touch;

// Receives touches one at a time. A touch reaches `onTouchMoved`,
// `onTouchEnded` and `onTouchCancelled` only after `onTouchBegan` claimed it
// by returning true. A swallowing listener keeps the touches it claims from
// every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;

    // Returns an autoreleased listener without callbacks; set `onTouchBegan`
    // before adding it.
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    // A new autoreleased listener with the same callbacks and swallowing,
    // not yet added and holding no touch: one handler set for many nodes,
    // each registered with its own copy.
    EventListenerTouchOneByOne* clone() const;

    // Whether the listener currently holds `touch`.
    bool hasClaimed(const Touch* touch) const;

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

protected:
    EventListenerTouchOneByOne() = default;
    virtual bool init();

private:
    friend class EventDispatcher;

    void claim(Touch* touch);
    void unclaim(const Touch* touch);

    // Not retained: a touch leaves every listener's list when it ends.
    std::vector<Touch*> _claimedTouches;
    bool _swallowTouches = false;
};

} // namespace engine
