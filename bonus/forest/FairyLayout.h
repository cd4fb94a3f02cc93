#pragma once

// Places, looks and times of the fairy-card game's screens: offsets from
// the centre of the visible area; the same on tablets.

#include "engine/math/Vec2.h"

namespace slots_kelvo {
namespace fairy_layout {

constexpr unsigned char DIM_GREY = 100;
constexpr unsigned char PLAY_GREY = 180;
constexpr unsigned char TITLE_GREY = 220;
// Panels come from this far above the screen.
constexpr float PANEL_ABOVE = 200;
constexpr float PANEL_SECONDS = 0.25f;
constexpr float START_BELOW_MIDDLE = 250;
constexpr float BUTTON_SCALE = 0.9f;
constexpr int START_MENU_Z = 10;

constexpr engine::Vec2 TITLE_AT = {0, 440};
constexpr engine::Vec2 CASE_AT = {0, -40};
constexpr engine::Vec2 COIN_AT = {480, 450};
constexpr float COIN_SCALE = 0.7f;
constexpr engine::Vec2 SCORE_AT = {670, 470};
constexpr float COUNTERS_FADE_SECONDS = 0.1f;
constexpr engine::Vec2 VALUE_IN_FACE = {110, 60};
constexpr float CARD_SCALE = 0.88f;
constexpr int HINT_Z = 100;

constexpr float CARDS_CENTRE_BELOW = 40;

constexpr float BACK_WAIT_SECONDS = 0.2f;
constexpr float BACK_GROW_SECONDS = 0.5f;
constexpr float BACK_REST_SECONDS = 0.1f;
constexpr float CARDS_SHOWN_SECONDS = 0.9f;
constexpr float TURN_SECONDS = 0.2f;
constexpr float VALUE_WAIT_SECONDS = 0.5f;
constexpr float SCORE_POP = 1.2f;
constexpr float SCORE_POP_SECONDS = 0.2f;
constexpr float TRIPLE_SHOWN_SECONDS = 1.5f;

constexpr int RESULT_Z = 3;
constexpr engine::Vec2 SHARE_IN_PANEL = {305, 259};
constexpr float COLLECT_BELOW_MIDDLE = 270;
constexpr float WIN_ABOVE_MIDDLE = 35;
constexpr float WIN_WAIT_SECONDS = 0.4f;
constexpr float WIN_GROW_SECONDS = 0.4f;
constexpr float WIN_BIG = 1.6f;
constexpr float WIN_REST = 1.2f;

} // namespace fairy_layout
} // namespace slots_kelvo
