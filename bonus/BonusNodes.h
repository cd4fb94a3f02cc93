#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
class Armature;
class Label;
class Menu;
class Node;
class Sprite;
} // namespace engine

namespace slots_kelvo {

// The visible part of the screen the games lay out on: points are given as
// offsets from its centre or from its edges.
struct VisibleArea {
    engine::Vec2 origin;
    engine::Size size;

    // The director's visible area now.
    static VisibleArea now();
    engine::Vec2 centre() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    engine::Vec2 fromCentre(float dx, float dy) const { return centre() + engine::Vec2(dx, dy); }
    float left() const { return origin.x; }
    float right() const { return origin.x + size.width; }
    float bottom() const { return origin.y; }
    float top() const { return origin.y + size.height; }
};

// 0 on phones, 1 on tablets: the index into a game's {phone, tablet} pairs.
int layoutIndex();

// The helpers below add what they make to `parent` at `position`, z order
// `z` and `tag`, and return it; when the picture, font or armature is
// missing they add nothing and return null, so a game shows what it can.

engine::Sprite* addPicture(engine::Node* parent, const std::string& name, const engine::Vec2& position, int z,
                           int tag = -1);
// A bitmap-font label, left-aligned.
engine::Label* addLabel(engine::Node* parent, const std::string& font, const std::string& text,
                        const engine::Vec2& position, int z, int tag = -1);
// An armature of loaded data, not yet playing.
engine::Armature* addArmature(engine::Node* parent, const std::string& name, const engine::Vec2& position, int z,
                              int tag = -1);
// An empty menu at (0, 0).
engine::Menu* addMenu(engine::Node* parent, int z, int tag = -1);

// The normal picture of `item` (a sprite menu item) becomes `picture`;
// nothing changes when either is missing.
void setItemPicture(engine::Node* item, const std::string& picture);
// The same for the item tagged `itemTag` in `menu`.
void setItemPicture(engine::Node* menu, int itemTag, const std::string& picture);

// Runs `then` on `node` (an action, so it stops with the node) after `seconds`.
void runAfter(engine::Node* node, float seconds, std::function<void()> then);
// Moves `node` by `delta` in `seconds` after `delay`; a fade in joins when `fadeIn`.
void moveAfter(engine::Node* node, float delay, float seconds, const engine::Vec2& delta, bool fadeIn);

// One sound effect, once.
void playSound(const char* name);
// Drops the pictures from the texture cache.
void dropTextures(std::initializer_list<const char*> names);
// Forgets the armature exports' data.
void dropArmatureFiles(std::initializer_list<const char*> files);

// Calls `tapped` with the touch's world location when a touch begins and
// ends on `node`'s content; moving does nothing, and touches are not
// swallowed. The listener lives and pauses with `node`.
void listenForTaps(engine::Node* node, std::function<void(const engine::Vec2& world)> tapped);

// The centre of `node`'s content in world coordinates.
engine::Vec2 worldCentreOf(const engine::Node& node);
// Whether `worldPoint` lies on `node`'s content.
bool touchesNode(const engine::Node& node, const engine::Vec2& worldPoint);

} // namespace slots_kelvo
