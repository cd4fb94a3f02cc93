#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class BonusGame;

// The share check box of a game's result panel. The unticked picture is
// always shown at the box's place; only while a social session is open a
// button with the same picture lies over it, in the collect button's menu,
// and flips the game's share flag (BonusGame::onShareToggled), which decides
// whether collect shares the win. A game names its box once, as a constant,
// and places it with these calls; what it returns is the game's to move.
struct ShareCheckBox {
    // The button's tag in its menu, by which a game finds it again.
    static constexpr int ITEM_TAG = 1;

    int itemTag = ITEM_TAG;
    const char* unticked = "ic_share_unsel.png";
    const char* ticked = "ic_share_sel.png";

    // The unticked picture on `parent` at `at`, z order `z`; null when the
    // parent or the picture is missing.
    engine::Sprite* addOutline(engine::Node* parent, const engine::Vec2& at, int z) const;
    // With an open social session, the button at `at` in `menu` (z order 0,
    // tagged itemTag), bound to `game`'s onShareToggled; null without a
    // session, a menu or the picture.
    engine::MenuItemImage* addButton(BonusGame* game, engine::Menu* menu, const engine::Vec2& at) const;
    // `button` shows the ticked picture when `checked`, else the unticked one.
    void showChecked(engine::Node* button, bool checked) const;
    // The same for the button tagged itemTag in `menu`.
    void showCheckedIn(engine::Node* menu, bool checked) const;
};

} // namespace slots_kelvo
