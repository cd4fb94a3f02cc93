/*
 * Creates and copies listeners for single touches and keeps the list of touches each has claimed.
 * Claims are matched by pointer, so the same Touch object must be passed to claim, hasClaimed and
 * unclaim.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->init();
    listener->autorelease();
    return listener;
}

// Copies the callbacks and the swallow setting but not the claimed touches, so the copy starts
// with none; it is autoreleased, as create leaves it.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->setSwallowTouches(_swallowTouches);
    return copy;
}

bool EventListenerTouchOneByOne::init() {
    // The dispatcher drives the four callbacks itself; the generic hook is unused.
    return EventListener::init(Event::Type::TOUCH, LISTENER_ID, [](Event*) {});
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) != _claimedTouches.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // Keeps a touch in the list once, however often it is claimed.
    if (!hasClaimed(touch)) {
        _claimedTouches.push_back(touch);
    }
}

void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    // Does nothing when the touch was not claimed.
    _claimedTouches.erase(std::remove(_claimedTouches.begin(), _claimedTouches.end(), touch), _claimedTouches.end());
}

} // namespace engine
