#pragma once

// Tags, depths, places and times of the pirate-barrel game's screens.

#include "bonus/BonusNodes.h"

namespace slots_kelvo {
namespace pirate_layout {

enum Tag {
    BACKGROUND = 0,
    INTRO = 1,
    RESULT_PANEL = 2,
    BATTERY = 3,
    CANNON = 4,
    START_BUTTON = 50,
    LEFT_HEART = 51,
    RIGHT_HEART = 52,
    COIN = 53,
    SCORE_LABEL = 54,
    PRIZE_LABEL = 55,
    MENU = 56,
    BARREL = 150,
    WATER = 180,
    COLLECT_BUTTON = 200,
    // The item of the k-th hit, in its barrel; the result numbers from 1 on.
    ITEM = 1000,
    RESULT_NUMBER = 1001,
};

constexpr unsigned char BACKGROUND_GREY = 100;
constexpr float SLIDE = 200;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float START_BELOW_CENTRE = 190;

constexpr float BATTERY_Y = 40;
constexpr float CANNON_X = 168;
constexpr float CANNON_Y = -50;

// Barrel places: x from the centre, y from the bottom.
constexpr float BARREL_X[12] = {-600, 50, 400, 720, -400, -100, 200, 580, -650, -300, 350, 650};
constexpr float BARREL_Y[12] = {730, 770, 760, 700, 550, 530, 500, 510, 270, 230, 260, 250};
// By row, top to bottom.
constexpr float ROW_SCALE[3] = {0.8f, 0.9f, 1.0f};
constexpr float WATER_DX[3] = {8, 5, 0};
constexpr float WATER_DY[3] = {-48, -71, -60};
constexpr int BARREL_Z[3] = {100, 200, 300};
constexpr int WATER_Z[3] = {150, 250, 350};
constexpr float BOB[3] = {15, -17, 20};
constexpr float BOB_SECONDS = 2.0f;
constexpr float TABLET_ROW_RISE[3] = {300, 200, 100};
constexpr int BARRELS_A_ROW = 4;

// Counters and hearts, {phone, tablet}.
constexpr float COIN_LEFT_OF_RIGHT[2] = {320, 360};
constexpr float COIN_BELOW_TOP[2] = {75, 125};
constexpr float COIN_SCALE = 0.9f;
constexpr float SCORE_LEFT_OF_RIGHT[2] = {150, 190};
constexpr float SCORE_BELOW_TOP[2] = {50, 100};
constexpr float SCORE_SCALE = 0.6f;
constexpr float LEFT_HEART_X[2] = {100, 150};
constexpr float RIGHT_HEART_X[2] = {225, 275};
constexpr float HEART_BELOW_TOP[2] = {75, 125};

// The row of barrel `barrel`, 0 at the top.
inline int rowOf(int barrel) {
    return barrel / BARRELS_A_ROW;
}
// Where barrel `barrel` stands before it bobs; tablets raise it by its row.
inline engine::Vec2 barrelPlace(const VisibleArea& area, int barrel, bool tablet) {
    return {area.centre().x + BARREL_X[barrel], BARREL_Y[barrel] + (tablet ? TABLET_ROW_RISE[rowOf(barrel)] : 0)};
}
// The water around barrel `barrel`, below it by its row's offset.
inline engine::Vec2 waterPlace(const VisibleArea& area, int barrel, bool tablet) {
    const int row = rowOf(barrel);
    return barrelPlace(area, barrel, tablet) + engine::Vec2(WATER_DX[row], WATER_DY[row]);
}

struct CounterPlaces {
    engine::Vec2 coin;
    engine::Vec2 score;
    engine::Vec2 leftHeart;
    engine::Vec2 rightHeart;
};
// The score counter at the top right and the hearts at the top left.
inline CounterPlaces counterPlaces(const VisibleArea& area, bool tablet) {
    const int device = tablet ? 1 : 0;
    return {{area.right() - COIN_LEFT_OF_RIGHT[device], area.top() - COIN_BELOW_TOP[device]},
            {area.right() - SCORE_LEFT_OF_RIGHT[device], area.top() - SCORE_BELOW_TOP[device]},
            {LEFT_HEART_X[device], area.top() - HEART_BELOW_TOP[device]},
            {RIGHT_HEART_X[device], area.top() - HEART_BELOW_TOP[device]}};
}

// A shot, from the tap.
constexpr float AIM_SECONDS = 0.2f;
constexpr float FIRE_AT = 0.3f;
constexpr float BURST_AT = 0.6f;
constexpr float BURST_ABOVE_CENTRE = 90;
constexpr float ITEM_Y = 178;
constexpr float ITEM_X[3] = {82, 85, 90};
constexpr float VALUE_X = 110;
constexpr float VALUE_Y = 300;
constexpr float ITEM_WAIT = 0.7f;
constexpr float ITEM_FADE = 1.0f;
constexpr float VALUE_GROW = 1.0f;
constexpr float VALUE_SHRINK = 0.6f;
constexpr float VALUE_PULSE_SECONDS = 0.5f;
constexpr float TREASURE_SHOWN = 1.0f;
constexpr float COUNTER_PULSE_SECONDS = 0.25f;
constexpr float COUNTER_SHRINK = 0.7f;
constexpr float PIRATE_WAIT = 0.2f;
constexpr float HEART_SHOWN = 2.0f;

constexpr float NUMBERS_SCALE = 0.35f;
constexpr int NUMBERS_Z = 151;
constexpr float NUMBER_DX[4] = {-250, -50, 114, 330};
constexpr float SHARE_X = 215;
constexpr float SHARE_Y = 320;
constexpr float COLLECT_BELOW_MIDDLE = 220;
constexpr float PRIZE_ABOVE_CENTRE = 105;
constexpr float PRIZE_WAIT = 0.6f;
constexpr float PRIZE_POP = 1.5f;
constexpr float PRIZE_POP_SECONDS = 0.4f;

} // namespace pirate_layout
} // namespace slots_kelvo
