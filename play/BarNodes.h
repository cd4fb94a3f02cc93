#pragma once

#include "engine/base/Vector.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

#include <initializer_list>

namespace engine {
class Menu;
class MenuItem;
class Sprite;
} // namespace engine

namespace slots_kelvo {

// What the control bar's files share to place nodes that a missing picture
// may have left out (null): a null node measures 0 and is not placed.
namespace BarNodes {

// The picture, or an empty sprite in its place so that what it carries still shows.
engine::Sprite* panelSprite(const char* name);
float widthOf(const engine::Node* node);
float heightOf(const engine::Node* node);
void place(engine::Node* node, engine::Vec2 anchor, float x, float y);
// The items that exist, in order.
engine::Vector<engine::MenuItem*> presentItems(std::initializer_list<engine::MenuItem*> items);
// A menu at the origin of `parent` holding the items that exist.
engine::Menu* addMenu(engine::Node* parent, std::initializer_list<engine::MenuItem*> items, int z,
                      int tag = engine::Node::INVALID_TAG);

} // namespace BarNodes

} // namespace slots_kelvo
