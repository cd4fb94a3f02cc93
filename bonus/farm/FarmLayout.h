#pragma once

// Tags, depths, places and times of the farm game's screens.

#include "engine/math/Vec2.h"

namespace slots_kelvo {
namespace farm_layout {

enum Tag {
    BACKGROUND = 0,
    INTRO = 1,
    RESULT_PANEL = 2,
    START_BUTTON = 3,
    PRIZE_LABEL = 4,
    // The start menu, the grass menu and the result menu.
    MENU = 100,
    TILE = 150,
    BACK_BUTTON = 200,
    ANIMAL = 1000,
    RESULT_NUMBER = 1001,
};

constexpr unsigned char BACKGROUND_GREY = 100;
constexpr float SLIDE = 200;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float START_BELOW_CENTRE = 180;
constexpr float BUTTON_SCALE = 0.9f;

// Tile places: x from the centre, y from the bottom; tablets 280 higher.
constexpr float TILE_X[18] = {-200, 0, 200, -500, -300, -100, 100, 300, 500, -400, -200, 0, 200, 400, -300, -100, 100, 300};
constexpr float TILE_Y[18] = {800, 800, 800, 650, 650, 650, 650, 650, 650, 500, 500, 500, 500, 500, 350, 350, 350, 350};
constexpr float TABLET_RISE = 280;
constexpr float ANIMAL_BELOW_TILE = 20;
constexpr int ANIMAL_Z = 7;
constexpr int OPENED_ANIMAL_Z = 12;

// Tile `tile` on a screen whose middle is at `middleX`.
inline engine::Vec2 tilePlace(int tile, float middleX, bool tablet) {
    return {middleX + TILE_X[tile], TILE_Y[tile] + (tablet ? TABLET_RISE : 0)};
}
// The animal under tile `tile`, a little lower.
inline engine::Vec2 animalPlace(int tile, float middleX, bool tablet) {
    return tilePlace(tile, middleX, tablet) - engine::Vec2(0, ANIMAL_BELOW_TILE);
}

constexpr float VALUE_X = 75;
constexpr float VALUE_Y = 80;
constexpr float VALUE_SCALE = 0.4f;
constexpr float ANIMAL_DELAY = 0.3f;
constexpr float JUMP_SECONDS = 1.0f;
constexpr float JUMP_HEIGHT = 80;
constexpr float FADE_DELAY = 0.4f;
constexpr float FADE_SECONDS = 0.4f;
constexpr float SHOWN_DELAY = 0.1f;

constexpr float TRIPLE_DELAY = 0.4f;
constexpr float TRIPLE_SCALE = 1.6f;
constexpr float TRIPLE_SECONDS = 0.5f;
constexpr float TRIPLE_AFTER = 1.5f;
constexpr float PAIR_DELAY = 0.3f;
constexpr float PAIR_SCALE = 1.4f;
constexpr float PAIR_SECONDS = 0.3f;

constexpr float NUMBERS_SCALE = 0.35f;
constexpr float NUMBERS_BELOW_CENTRE = 50;
constexpr float NUMBER_DX[4] = {-240, -70, 75, 230};
constexpr float SHARE_X = 285;
constexpr float SHARE_Y = 308;
constexpr float BACK_BELOW_MIDDLE = 220;
constexpr float PRIZE_ABOVE_CENTRE = 115;
constexpr float PRIZE_WAIT = 0.6f;
constexpr float PRIZE_POP = 1.6f;
constexpr float PRIZE_REST = 0.8f;
constexpr float PRIZE_POP_SECONDS = 0.4f;

} // namespace farm_layout
} // namespace slots_kelvo
