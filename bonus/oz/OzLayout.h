#pragma once

// Tags, places and times of the witch-card game's screens. Places on a
// picture are from its lower-left corner.

#include "engine/math/Vec2.h"

#include <cstdio>
#include <string>

namespace slots_kelvo {
namespace oz_layout {

enum Tag {
    DIM = 31,
    MENU = 32,
    BACKGROUND = 33,
    SCORE_BOX = 34,
    START_BUTTON = 35,
    BACK_BUTTON = 36,
    SCORE_LABEL = 37,
    // Cards are FIRST_CARD + 5 row + column in the menu; row icons FIRST_ICON + row on the board.
    FIRST_CARD = 1000,
    FIRST_ICON = 1000,
};

// Over the reels, in the play scene.
constexpr int LAYER_Z = 15;
constexpr float POP_IN_SECONDS = 0.3f;

// The start picture's rattans and button, from its middle (x) and bottom (y).
constexpr engine::Vec2 START_RATTAN_LEFT = {-250, 104};
constexpr engine::Vec2 START_RATTAN_RIGHT = {255, 104};
constexpr float START_BUTTON_Y = 120;

// The board.
constexpr engine::Vec2 EDGE_AT = {37, -2};
constexpr float SMALL_RATTAN_OUT = 70;
constexpr float SMALL_RATTAN_BELOW_TOP = 63;
constexpr engine::Vec2 CORNER_RATTAN_FROM_RIGHT = {155, -25};
constexpr float CARDS_RIGHT_OF_MIDDLE = 60;
constexpr float CARD_STEP_X = 228;
constexpr float CARD_STEP_Y = 195;
constexpr float CARD_BOTTOM = 50;
constexpr engine::Vec2 ICON_AT[4] = {{16, 140}, {12, 335}, {15, 517}, {15, 709}};
constexpr float SCORE_BOX_ROWS_UP = 3.5f;
constexpr engine::Vec2 SCORE_ON_BOX = {343, 27};
constexpr float HINT_SECONDS = 2.0f;
constexpr int CARD_HINT = -140;
constexpr int ICON_HINT = -255;

// A pick.
constexpr float TURN_SECONDS = 0.3f;
constexpr float CARD_LABEL_ABOVE = 20;
constexpr float SHOW_SECONDS = 1.0f;
constexpr float SHOWN_PAUSE_SECONDS = 0.5f;
constexpr float WITCH_SCALE = 1.5f;
constexpr float LABEL_SCALE = 0.8f;
constexpr float OTHER_LABEL_SCALE = 0.5f;
constexpr float REVEAL_SECONDS = 1.0f;
constexpr float SCORE_PULSE_SECONDS = 0.5f;
constexpr float SCORE_PULSE_UP = 1.2f;
constexpr float SCORE_PULSE_DOWN = 0.8f;

// The result picture.
constexpr engine::Vec2 SHARE_AT = {379, 218};
constexpr float RESULT_RATTAN_OUT = 75;
constexpr float RESULT_RATTAN_ABOVE_TOP = 50;
constexpr float BACK_BUTTON_Y = 100;
constexpr float PRIZE_ABOVE_MIDDLE = 90;
constexpr float PRIZE_SCALE_FROM = 0.5f;
constexpr float PRIZE_SCALE_UP = 1.5f;
constexpr float SMALL_LABELS_Y = 315;
constexpr float SMALL_LABELS_X[4] = {492, 638, 763, 885};
constexpr float SMALL_LABEL_SCALE = 0.3f;

// The picture of row `row` by `pattern`, whose %d takes the row.
inline std::string rowPicture(const char* pattern, int row) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, row);
    return name;
}

} // namespace oz_layout
} // namespace slots_kelvo
