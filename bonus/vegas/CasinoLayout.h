#pragma once

// Tags, depths, places and times of the card gamble's screens. Places are
// offsets from the centre of the visible area unless said otherwise.

#include "engine/math/Vec2.h"

namespace slots_kelvo {
namespace casino_layout {

enum Tag {
    BACKGROUND = 1,
    INTRO = 2,
    RESULT_PANEL = 3,
    GAME_MENU = 4,
    CARD_BACK = 5,
    CARD_FACE = 6,
    TIPS = 7,
    DOUBLE_LABEL = 8,
    QUADRUPLE_LABEL = 9,
    VALUE_LABEL = 10,
    PRIZE_LABEL = 11,
    PANEL_MENU = 12,
    TITLE = 13,
    FIRST_HISTORY = 20,
};

constexpr unsigned char GREY = 80;
constexpr float TITLE_ABOVE_CENTRE = 450;
// The intro and result panels drop in from this far above the top.
constexpr float PANEL_ABOVE_TOP = 200;
constexpr float PANEL_DROP_SECONDS = 0.2f;
constexpr engine::Vec2 START_ON_PANEL = {-20, -300};
constexpr engine::Vec2 COLLECT_ON_PANEL = {-20, -335};
// On the result panel, from its lower-left corner.
constexpr engine::Vec2 PRIZE_ON_PANEL = {700, 445};
constexpr engine::Vec2 SHARE_ON_PANEL = {340, 185};
constexpr int PANEL_Z = 100;

// The guess buttons' rows: {upper, lower} in bonus mode and in the double-win game.
constexpr float BONUS_ROWS[2] = {100, -100};
constexpr float DOUBLE_ROWS[2] = {0, -200};
constexpr float COLOUR_X = -520;
constexpr float SUIT_NEAR_X = 430;
constexpr float SUIT_FAR_X = 630;
constexpr float COLOUR_SCALE = 0.73f;
constexpr float COLOUR_POP_SCALE = 0.85f;
constexpr float SUIT_POP_SCALE = 1.15f;
constexpr float POP_GROW_SECONDS = 0.4f;
constexpr float POP_PAUSE_SECONDS = 0.1f;
constexpr float POP_SHRINK_SECONDS = 0.3f;
constexpr float TAKE_WIN_BELOW_CENTRE = 400;
// The x2 and x4 labels stand this far above the red button.
constexpr float ODDS_ABOVE_RED = 200;
constexpr float ODDS_SCALE = 0.5f;
constexpr float CARD_ABOVE_CENTRE = 110;
constexpr engine::Vec2 TIPS_AT = {500, -400};
// On the card back, from its lower-left corner: x is half its width.
constexpr float VALUE_ON_BACK_Y = 330;
constexpr float VALUE_SCALE = 0.7f;
constexpr float VALUE_SCALE_HIGH_TIER = 0.5f;
// The value label is smaller for the higher tiers' longer amounts, except on tablets.
inline float valueLabelScale(int tierMultiplier, bool tablet) {
    return tablet || tierMultiplier == 1 ? VALUE_SCALE : VALUE_SCALE_HIGH_TIER;
}
constexpr float HISTORY_X = -142;
constexpr float HISTORY_STEP = 72;
constexpr float HISTORY_BELOW_CENTRE = 235;

// The card's turns: face up, then face down again.
constexpr float TURN_UP_SECONDS = 0.25f;
constexpr float FACE_SHOWN_SECONDS = 0.6f;
constexpr float TURN_DOWN_SECONDS = 0.2f;
constexpr float BACK_SHOWN_SECONDS = 0.5f;
constexpr float LOST_PAUSE_SECONDS = 0.4f;
constexpr float HISTORY_FADE_SECONDS = 0.6f;
constexpr float HISTORY_PAUSE_SECONDS = 0.4f;
// The value label counts in this many frames; the report waits this long after it.
constexpr int COUNT_FRAMES = 60;
constexpr float REPORT_PAUSE_SECONDS = 0.5f;

} // namespace casino_layout
} // namespace slots_kelvo
