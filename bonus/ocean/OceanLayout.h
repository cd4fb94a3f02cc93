#pragma once

// Tags, depths, places and times of the ocean-bubble game's screens.

#include "bonus/BonusNodes.h"

namespace slots_kelvo {
namespace ocean_layout {

enum Tag {
    BACKGROUND = 0,
    INTRO = 1,
    RESULT_PANEL = 2,
    PRIZE_LABEL = 3,
    RESULT_SCORE = 4,
    RESULT_FACTOR = 5,
    RESULT_BET = 6,
    RESULT_MULTIPLIER = 7,
    RESULT_PRIZE = 8,
    BUTTON = 9,
    START_LABEL = 10,
    COLLECT_LABEL = 11,
    FIELD = 12,
    FISH = 13,
    BUBBLE = 28,
    // The value label of the k-th pick, k = 1 .. 4.
    VALUE_LABEL = 42,
    CRAB = 47,
    LIVES_LABEL = 48,
    COIN = 49,
    SCORE_LABEL = 50,
    SHARE_MENU = 51,
};

constexpr unsigned char BACKGROUND_GREY = 100;
constexpr float TABLET_SCALE = 1.3f;

constexpr float SLIDE = 300;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float INTRO_ABOVE_CENTRE = 300;
constexpr float BUTTON_BELOW_CENTRE = 220;

// The grid: a place's offset grows with the fish shown there.
constexpr float COLUMN_GAP = 50;
constexpr float ROW_GAP = 40;
constexpr float FIELD_ABOVE_CENTRE = 50;
constexpr float FADE_SECONDS = 0.2f;
constexpr float ROW_DELAY[3] = {0.1f, 0.3f, 0.5f};
constexpr int FIELD_COLUMNS = 5;

// Fish and bubbles are this much larger on tablets.
inline float fieldScale(bool tablet) {
    return tablet ? TABLET_SCALE : 1.0f;
}
// Where bubble `bubble` and its fish stand when the fish's picture is `fish`
// large (unscaled): a place's distance from the middle grows with the fish
// shown there.
inline engine::Vec2 bubblePlace(const VisibleArea& area, int bubble, const engine::Size& fish, bool tablet) {
    const float scale = fieldScale(tablet);
    const float dx = static_cast<float>(bubble % FIELD_COLUMNS - 2);
    const float dy = static_cast<float>(1 - bubble / FIELD_COLUMNS);
    return area.fromCentre(dx * fish.width * scale + dx * COLUMN_GAP,
                           dy * fish.height * scale + dy * ROW_GAP + FIELD_ABOVE_CENTRE);
}

constexpr float LIVES_AT = 0.8f;
constexpr float SCORE_AT = 1.1f;
constexpr float BUBBLES_ARMED_AT = 1.3f;
constexpr float COUNTER_DROP = 30;
constexpr float CRAB_X = 100;
constexpr float ICON_BELOW_TOP = 50;
constexpr float LIVES_X = 240;
constexpr float LABEL_BELOW_TOP = 25;
constexpr float COIN_LEFT_OF_RIGHT = 430;
constexpr float SCORE_LEFT_OF_RIGHT = 200;

constexpr float SPLASH_SECONDS = 0.2f;
constexpr float VALUE_BELOW_BUBBLE = 10;
constexpr float VALUE_RISE = 20;
constexpr float VALUE_RISE_SECONDS = 0.5f;
constexpr float PULSE_SCALE = 1.3f;
constexpr float PULSE_SECONDS = 0.15f;
constexpr float LAST_PICK_WAIT = 1.5f;

constexpr float SHARE_DX = -410;
constexpr float SHARE_DY = -115;
constexpr float NUMBERS_DY = -45;
constexpr float NUMBERS_SCALE = 0.85f;
constexpr float NUMBER_DX[5] = {-300, -120, 30, 150, 300};
constexpr float PRIZE_AT = 0.3f;
constexpr float PRIZE_DX = 20;
constexpr float PRIZE_DY = 140;
constexpr float PRIZE_SCALE = 1.2f;
constexpr float PRIZE_DROP = 30;
constexpr float COLLECT_ARMED_AT = 0.5f;

} // namespace ocean_layout
} // namespace slots_kelvo
