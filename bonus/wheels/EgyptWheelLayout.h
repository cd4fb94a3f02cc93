#pragma once

#include "engine/math/Vec2.h"

#include <cstdint>

// Where the spell wheel's pieces stand: offsets from the visible area's
// centre unless said otherwise; pairs are {phone, tablet}.
namespace slots_kelvo {
namespace egypt_layout {

constexpr int BACKGROUND_Z = 0;
constexpr int GLOW_Z = 3;
constexpr int BOARD_Z = 4;
constexpr int LOADING_Z = 5;
constexpr int SHINE_Z = 6;
constexpr int SPELL_Z = 7;
constexpr int UNDER_SPIN_Z = 8;
constexpr int MASK_Z = 9;
constexpr int POINTER_LIGHT_Z = 10;
constexpr int WIN_AREA_Z = 10;
constexpr int PANEL_Z = 11;
constexpr int PANEL_CONTENT_Z = 12;
constexpr int MENU_Z = 13;
constexpr int POINTER_Z = 14;
constexpr int ARROW_Z = 14;

constexpr int SURROUNDINGS_TAG = 1;
constexpr int LOWER_GLOW_TAG = 4;
constexpr int OUTER_GLOW_TAG = 5;
constexpr int BOARD_TAG = 6;
constexpr int SHINE_TAG = 8;
constexpr int SPELL_TAG = 9;
constexpr int MASK_TAG = 10;
constexpr int POINTER_TAG = 12;
constexpr int POINTER_LIGHT_TAG = 13;
constexpr int UNDER_SPIN_TAG = 14;
constexpr int ARROW_TAG = 1001;
constexpr int PANEL_TAG = 1002;
constexpr int COUNT_TAG = 1003;
constexpr int ICON_TAG = 1004;
constexpr int WIN_AREA_TAG = 1007;
constexpr int INTRO_START_TAG = 3;

constexpr float TABLET_SCALE = 1.5f;
constexpr uint8_t MASK_OPACITY = 150;
constexpr uint8_t INTRO_DIM_OPACITY = 196;
const engine::Vec2 POINTER_AT[2] = {{0, 385}, {0, 555}};
const engine::Vec2 WIN_AREA_ABOVE_MASK_CENTRE(0, 205);

// The intro drops in from above onto the centre.
constexpr float INTRO_DROP = 200;
constexpr float INTRO_DROP_SECONDS = 0.2f;
constexpr float INTRO_START_Y = 174;

// From the top-right corner of the visible area.
const engine::Vec2 CLOSE_FROM_TOP_RIGHT(-100, -100);
const engine::Vec2 ARROW_FROM_TOP_RIGHT(20, 15);

// The panel waits below the screen and rises into view.
constexpr float PANEL_HIDDEN_Y = -200;
constexpr float COUNT_HIDDEN_Y = -207;
constexpr float COUNT_X = -14;
constexpr float ICON_X = 100;
constexpr float PANEL_RISE = 354;
constexpr float PANEL_UP_SECONDS = 0.8f;
constexpr float CONTENT_RISE = 329;
constexpr float CONTENT_DELAY = 0.4f;
constexpr float CONTENT_UP_SECONDS = 0.3f;
constexpr float PANEL_DOWN_SECONDS = 0.2f;
// On the panel, from its bottom-left corner.
const engine::Vec2 SHARE_AT(150, 40);
const engine::Vec2 COLLECT_AT(780, 56);

constexpr float TURN_SECONDS = 5.0f;
constexpr float STILL_AFTER_TURN = 0.5f;
constexpr float MASK_FADE_SECONDS = 1.0f;
constexpr float REPORT_AFTER_MASK = 0.5f;

constexpr float BLINK_FADE_SECONDS = 0.65f;
constexpr float BLINK_WAIT = 0.2f;
constexpr float SURROUNDINGS_FADE_IN_SECONDS = 0.6f;
constexpr float SURROUNDINGS_WAIT = 0.25f;

} // namespace egypt_layout
} // namespace slots_kelvo
