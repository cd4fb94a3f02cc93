/*
 * Gathers compile-time constants for the candy screens, so tuning the layout or the pace means
 * changing numbers here and rebuilding the sources that include them.
 */
#pragma once

// Places, looks and times of the candy game's screens: offsets from the
// centre of the visible area; pairs are {phone, tablet}.

#include "engine/math/Vec2.h"

namespace slots_kelvo {
namespace candy_layout {

constexpr unsigned char DIM_GREY = 80;
constexpr float PANEL_ABOVE = 200;
constexpr float PANEL_SECONDS = 0.2f;
constexpr engine::Vec2 START_IN_PANEL = {1021, 189};

constexpr engine::Vec2 MONSTER_AT[2] = {{-548, 395}, {-730, 480}};
constexpr engine::Vec2 ENOUGH_IN_MONSTER = {30, 120};
constexpr float ENOUGH_SCALE = 1.2f;
constexpr float ENOUGH_SECONDS = 0.2f;
// Counting steps from the left gives -450, -150, 150 and 450, four places that lie evenly about 0;
// changing one of the two numbers alone shifts that balance.
constexpr float POT_LEFT = -450;
constexpr float POT_STEP = 300;
constexpr float POT_BELOW[2] = {380, 580};
constexpr int CANDY_Z = 5;
constexpr engine::Vec2 LABEL_IN_CANDY = {100, 260};
// On both layouts the score point lies 25 above the coin point, and 180 (phone) or 220 (tablet) to
// its right, so move the two together.
constexpr engine::Vec2 COIN_AT[2] = {{320, -80}, {360, -120}};
constexpr engine::Vec2 SCORE_AT[2] = {{500, -55}, {580, -95}};
constexpr float ROUND_LABEL_SCALE = 0.45f;
// The first index is the layout, the second the place from left to right. Heights alternate
// between two rows: 190 and 410, or 300 and 575.
constexpr engine::Vec2 ROUND_LABEL_AT[2][5] = {
    {{-195, 190}, {30, 410}, {180, 190}, {400, 410}, {550, 190}},
    {{-288, 300}, {-5, 575}, {190, 300}, {460, 575}, {665, 300}}};
constexpr int FLYING_Z = 10;
constexpr int FLYING_TAG = 1;

constexpr engine::Vec2 PRIZE_IN_PANEL = {660, 636};
constexpr engine::Vec2 SHARE_IN_PANEL = {457, 454};
constexpr engine::Vec2 COLLECT_FROM_MIDDLE = {431, -268};
constexpr int PANEL_MENU_Z = 2;

constexpr float FIRST_IDLE_SECONDS = 1.0f;
constexpr float WALK_SECONDS = 2.0f;
constexpr float IDLE_SECONDS = 0.5f;
// Four steps of 0.49 take 1.96 seconds, just inside the 2.0 of WALK_SECONDS.
constexpr int WALK_STEPS = 4;
constexpr float WALK_STEP_SECONDS = 0.49f;
constexpr float POT_SHOW_SECONDS = 0.3f;
constexpr float CANDY_GROW_SECONDS = 0.5f;
constexpr float FLIGHT_SECONDS = 0.7f;
constexpr float EAT_AFTER_FLIGHT = 0.5f;
constexpr float REVEAL_AFTER_EAT = 0.3f;
constexpr unsigned char OTHER_CANDY_OPACITY = 140;
constexpr unsigned char OTHER_LABEL_OPACITY = 100;
constexpr float SCORE_WAIT_SECONDS = 1.2f;
constexpr float SCORE_POP = 1.5f;
constexpr float SCORE_POP_SECONDS = 0.3f;
constexpr float SCORE_HOLD_SECONDS = 0.2f;
constexpr float PICK_REST_SECONDS = 1.0f;
constexpr float END_SECONDS = 2.0f;

} // namespace candy_layout
} // namespace slots_kelvo
