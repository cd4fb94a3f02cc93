#pragma once

#include "engine/math/Vec2.h"
#include "engine/menu/MenuItem.h"

namespace engine {
class Menu;
} // namespace engine

namespace slots_kelvo {

// The lobby's plain list of the catalogue's machines, until the lobby has
// its own: a button a machine in catalogue order (the coming-soon entry
// aside), tagged MACHINE_BUTTON_TAG and named after the machine's tag, in
// centred rows of at most MACHINE_COLUMNS that fit in `width`, the first
// centred on `firstRowCentre`, the others below. A machine the player may
// not open (canOpenMachine) shows the level that unlocks it and is
// disabled. Buttons need no pictures. Every button calls `callback` with
// itself. An autoreleased menu at (0, 0), or null.
engine::Menu* createMachineList(const engine::Vec2& firstRowCentre, float width,
                                const engine::MenuItem::Callback& callback);

constexpr int MACHINE_BUTTON_TAG = 1000003;
constexpr int MACHINE_COLUMNS = 4;

} // namespace slots_kelvo
