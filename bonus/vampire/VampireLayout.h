/*
 * Gives the drawing code its numbers, so that the game, its ending and the result screen can be
 * adjusted without touching their logic. The code picks an entry of each pair with layoutIndex(),
 * 0 or 1. Several times depend on one another: a wait that leads to the next step has to outlast
 * the animations started before it.
 */
#pragma once

// Tags, depths, places and times of the vampire-card game's screens. Pairs
// are {phone, tablet}; places are offsets from the centre of the visible area.

#include "engine/math/Vec2.h"

namespace slots_kelvo {
namespace vampire_layout {

// The values 8 to 44 are left out because they belong to the cards: 8 is NO_CARD, 9 to 26 are
// backs and 27 to 44 faces. A new tag must stay clear of them.
enum Tag {
    BACKGROUND = 0,
    INTRO = 1,
    INTRO_MENU = 2,
    RESULT_PANEL = 3,
    RESULT_MENU = 7,
    TABLE = 45,
    TIME_BAR = 46,
    SECONDS_LABEL = 47,
    TIME_FILL = 48,
    SCORE_LABEL = 50,
    COIN = 51,
    TIMEUP = 52,
};

constexpr float INTRO_SCALE[2] = {1.0f, 1.4f};
constexpr engine::Vec2 START_BUTTON[2] = {{240, -220}, {240, -300}};
constexpr float TABLE_BELOW_CENTRE = 40;
constexpr float TABLE_SCALE[2] = {1.0f, 1.2f};
constexpr engine::Vec2 TIME_BAR_AT[2] = {{-440, 460}, {-530, 540}};
constexpr engine::Vec2 TIME_FILL_AT[2] = {{-395, 455}, {-477, 535}};
constexpr engine::Vec2 SECONDS_AT[2] = {{-690, 465}, {-831, 544}};
// Twice TABLE_SCALE, so the number shrinks to half its size as it appears.
constexpr float SECONDS_SCALE_FROM[2] = {2.0f, 2.4f};
constexpr engine::Vec2 COIN_AT[2] = {{440, 450}, {440, 540}};
constexpr float COIN_SCALE[2] = {0.7f, 0.9f};
constexpr engine::Vec2 SCORE_AT[2] = {{620, 470}, {660, 560}};
// Where a pair's flying value goes, on both layouts.
constexpr engine::Vec2 SCORE_TARGET = {620, 470};
constexpr float CARD_SCALE[2] = {1.0f, 1.2f};
constexpr float CARD_SCALE_FROM = 1.5f;
constexpr float TIMEUP_BELOW_CENTRE = 60;

constexpr float RESULT_SCALE[2] = {1.0f, 1.4f};
constexpr engine::Vec2 RESULT_COIN_AT[2] = {{-180, 25}, {-220, 25}};
constexpr float RESULT_COIN_SCALE[2] = {0.7f, 1.0f};
constexpr engine::Vec2 RESULT_WIN_AT[2] = {{40, 40}, {40, 50}};
constexpr engine::Vec2 RESULT_BOX_AT[2] = {{-280, -220}, {-400, -310}};
constexpr float RESULT_BOX_SCALE[2] = {1.2f, 1.4f};
constexpr engine::Vec2 RESULT_COLLECT_AT[2] = {{0, -120}, {0, -220}};

constexpr float INTRO_FADE_SECONDS = 1.6f;
constexpr float CARDS_FADE_SECONDS = 1.6f;
constexpr float BACKS_WAIT_SECONDS = 1.7f;
constexpr float BACKS_GROW_SECONDS = 0.5f;
constexpr float BACKS_REST_SECONDS = 0.1f;
// Must cover the backs' 1.7 + 0.5 + 0.1 = 2.3 seconds.
constexpr float CARDS_SHOWN_SECONDS = 2.4f;
constexpr float SECONDS_GROW_SECONDS = 0.5f;
constexpr float VALUE_WAIT_SECONDS = 0.3f;
constexpr float VALUE_FLIGHT_SECONDS = 1.0f;
// Out of 255, so the value is almost invisible on arrival.
constexpr unsigned char VALUE_FADED = 20;
constexpr float ALL_PAIRS_SECONDS = 2.5f;
constexpr float TIMEUP_GROW_SECONDS = 0.3f;
constexpr float TIMEUP_SHOWN_SECONDS = 1.5f;
constexpr float TIMEUP_SCALE_FROM = 0.1f;
constexpr unsigned char UNMATCHED_GREY = 80;
constexpr float REVEAL_FADE_SECONDS = 1.0f;
// Counted from the start of the reveal's fade, which leaves the darkened cards fully visible for
// 4.5 - 1.0 = 3.5 seconds.
constexpr float REVEAL_SHOWN_SECONDS = 4.5f;
constexpr float RESULT_FADE_SECONDS = 2.0f;

} // namespace vampire_layout
} // namespace slots_kelvo
