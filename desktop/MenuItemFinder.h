#pragma once

#include "engine/math/Vec2.h"

#include <string>
#include <utility>

namespace engine {
class MenuItem;
class Node;
} // namespace engine

namespace desktop {

// Which menu item the automatic player looks for: by its tag, by its name,
// or by the picture its normal look shows.
class MenuItemQuery {
public:
    static MenuItemQuery byTag(int tag);
    static MenuItemQuery byName(const std::string& name);
    static MenuItemQuery byPicture(const std::string& pictureName);

    bool matches(const engine::MenuItem& item) const;

private:
    enum class Kind { TAG, NAME, PICTURE };
    MenuItemQuery(Kind kind, int tag, std::string text) : _kind(kind), _tag(tag), _text(std::move(text)) {}

    Kind _kind;
    int _tag;
    std::string _text;
};

// The item of `root`'s tree that matches `query` and that a finger could
// press now: shown with all its ancestors, enabled, in an enabled menu, not
// scaled to nothing, of some size. Of several, the one drawn last (on top,
// as a touch finds them). Not retained; null when there is none.
engine::MenuItem* findTouchableItem(engine::Node* root, const MenuItemQuery& query);

// The centre of `node`'s content in world (design) coordinates.
engine::Vec2 worldCentre(const engine::Node& node);

} // namespace desktop
