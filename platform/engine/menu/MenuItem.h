#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

// A pressable node of a menu. The menu selects it while a finger is on it
// and activates it when the finger is lifted over it; activation calls the
// callback with the item as sender. Anchor (0.5, 0.5).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    // Returns an autoreleased item; an empty callback makes an item that
    // only shows its states.
    static MenuItem* create(Callback callback = nullptr);

    // Replaces the callback; an empty one makes activation do nothing.
    void setCallback(Callback callback) { _callback = std::move(callback); }

    // A disabled item is not pressed by its menu and ignores `activate`.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // The pressed look while a finger is on the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    // Runs the callback when the item is enabled. The callback may remove
    // the item or its menu: the item is kept alive until the call returns.
    virtual void activate();

    virtual bool initWithCallback(Callback callback);
    bool init() override { return initWithCallback(nullptr); }

protected:
    MenuItem() = default;

private:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

} // namespace engine
