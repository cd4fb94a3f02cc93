/*
 * Gathers the numbers that the gold-mining screens share, so that the cart, the holes and the
 * score can be moved or timed in one place. Nothing runs here, but many values only work in step
 * with others.
 */
#pragma once

// Places, looks and times of the gold-mining game's screens: points from
// the bottom-left of their parent; pairs are {phone, tablet}.

#include "engine/math/Vec2.h"

namespace slots_kelvo {
namespace gold_layout {

enum Tag {
    HOLE_SHINE = 10001,
    TREASURE = 10002,
    TREASURE_VALUE = 10003,
    CAVE = 10004,
    TREASURE_SHINE = 10005,
};

// Lower than HOLES_Z, so the corner pictures stay beneath the holes.
constexpr int DECORATION_Z = 3;
constexpr engine::Vec2 SLEEPING_AT[2] = {{115, 190}, {80, 350}};
constexpr engine::Vec2 SLEEPING_ARMATURE_OFFSET = {-5, -5};
constexpr int HOLES_Z = 5;
constexpr int SHINE_Z = 3;
constexpr float TREASURE_BELOW = -70;
constexpr float VALUE_ABOVE_TREASURE = 30;
constexpr int BREADS = 7;
constexpr float BREAD_LEFT = 200;
constexpr float BREAD_STEP = 100;
constexpr float BREAD_BELOW_TOP = 150;
constexpr float BREAD_SCALE = 1.6f;
constexpr float COIN_LEFT_OF_RIGHT = 500;
constexpr float COIN_BELOW_TOP = 170;
constexpr float COIN_SCALE = 0.7f;
constexpr float SCORE_LEFT_OF_RIGHT = 290;
constexpr float SCORE_BELOW_TOP = 150;
constexpr float SCORE_ON_CART_Y = 500;
constexpr int SCORE_Z = 6;
constexpr int TIPS_Z = 5;
constexpr int MINER_Z = 5;
constexpr int MINER_REVEAL_Z = 3;

constexpr float CART_Y = 140;
constexpr int CART_Z = 5;
// Measured from both ends of the cart, giving wheels at x = 310 and at the cart's width less 310.
constexpr float WHEEL_INSET = 310;
constexpr float PANEL_BELOW_TOP = 30;
constexpr float START_INSET = 40;
constexpr float COLLECT_ABOVE = 75;
constexpr engine::Vec2 SHARE_AT = {206, 55};
// Beneath the collect button, so that where the two meet the tap collects.
constexpr int SHARE_BOX_Z = -1;
// Must stay above 1: GoldenMiner::liveCartButton takes a scale over 1 to mean that the button is
// not ready.
constexpr float BUTTON_SCALE_FROM = 2;

// The wheels' 6 turns of 0.25 s fill the cart's 1.5 s drive, so they stop with it. The panel then
// waits those 1.5 s and fades in for 1.0 s, which ends at the button's wait of 2.5 s. Change one
// and the others need changing too.
constexpr float CART_SECONDS = 1.5f;
constexpr float WHEEL_TURN_SECONDS = 0.25f;
constexpr int WHEEL_TURNS = 6;
constexpr float PANEL_WAIT_SECONDS = 1.5f;
constexpr float PANEL_FADE_SECONDS = 1.0f;
constexpr float BUTTON_WAIT_SECONDS = 2.5f;
constexpr float BUTTON_SHRINK_SECONDS = 0.3f;
constexpr float POP = 1.3f;
constexpr float POP_SECONDS = 0.15f;
constexpr float TIPS_FADE_SECONDS = 1.0f;
constexpr float REVEAL_FADE_SECONDS = 1.0f;
constexpr float TREASURE_SCALE_FROM = 0.6f;
constexpr float TREASURE_RISE_SECONDS = 0.5f;
constexpr float OTHERS_AFTER_DIG = 2.0f;
constexpr float HIDE_AFTER_OTHERS = 2.0f;
constexpr float NEXT_AFTER_HIDE = 1.0f;
constexpr float MINER_FADE_SECONDS = 1.0f;

} // namespace gold_layout
} // namespace slots_kelvo
