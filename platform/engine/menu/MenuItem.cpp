/*
 * Creates menu items, keeps their enabled and selected flags, and runs the callback on activation.
 */
#include "engine/menu/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    if (!item->initWithCallback(std::move(callback))) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = std::move(callback);
    return true;
}

// Only the flag changes: an item disabled while pressed stays selected until unselected() is
// called, but activate() then does nothing.
void MenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
}

void MenuItem::selected() {
    _selected = true;
}

void MenuItem::unselected() {
    _selected = false;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) {
        return;
    }
    // Paired with the release below, so `this` outlives a callback that removes the item.
    retain();
    // A copy: the callback may replace itself.
    Callback callback = _callback;
    callback(this);
    release();
}

} // namespace engine
