/*
 * Holds the tags and numbers that the fruit game's screens share. Steps find the nodes of earlier
 * steps by tag instead of keeping pointers, so two nodes that live side by side on the layer must
 * not share a tag. Several tags are the first of a run, with a basket or pick number added, and
 * the value after such a tag must leave room for the whole run.
 */
#pragma once

// Tags, depths, places and times of the fruit-basket game's screens (phone
// values; tablet ones where they differ).

namespace slots_kelvo {
namespace fruit_layout {

enum Tag {
    BACKGROUND = 0,
    INTRO = 1,
    START_MENU = 2,
    RESULT_PANEL = 3,
    PRIZE_LABEL = 4,
    RESULT_MENU = 7,
    // This run and the three after it each take twelve tags: baskets 8 to 19, fronts 20 to 31,
    // values 32 to 43, fruits 44 to 55. Basket 5 has tags 13, 25, 37 and 49.
    BASKET = 8,
    BASKET_FRONT = 20,
    VALUE_LABEL = 32,
    FRUIT = 44,
    WHEEL = 56,
    WHEEL_EDGE = 57,
    WHEEL_HIGHLIGHT = 58,
    ARROW = 59,
    WHEEL_COVER = 60,
    WHEEL_DOT = 61,
    BEGIN_EFFECT = 62,
    CYCLE_EFFECT = 63,
    SPIN_TEXT = 64,
    SPIN_MENU = 65,
    // Seven picks, the highest number, use 66 to 72, right up to COIN.
    LIFE = 66,
    COIN = 73,
    SCORE_LABEL = 74,
    ELF = 75,
    MAGIC_LIGHT = 76,
    PARTICLE = 77,
};

// Greys of the tinted background and of the baskets left unopened.
constexpr unsigned char BACKGROUND_GREY = 80;
constexpr unsigned char UNOPENED_GREY = 90;

constexpr float SLIDE = 400;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float START_RIGHT_OF_CENTRE = 370;

constexpr float WHEEL_ABOVE_CENTRE = 80;
constexpr float COVER_ABOVE_CENTRE = 60;
constexpr float WHEEL_SCALE_FROM[2] = {1.4f, 1.8f};
constexpr float WHEEL_SCALE[2] = {1.0f, 1.4f};
constexpr float EFFECT_Y = 60;
constexpr float ARROW_DROP = 260;
constexpr float ARROW_BELOW_TOP[2] = {100, 180};
constexpr float SPIN_RISE = 300;
constexpr float SPIN_TEXT_ABOVE_BOTTOM = 140;
constexpr float SPIN_BUTTON_RIGHT_OF_CENTRE = 500;
constexpr float SPIN_BUTTON_ABOVE_BOTTOM = 100;
constexpr float WHEEL_TURN_SECONDS = 3.0f;
constexpr float COVER_OPACITY = 120;
constexpr float SPIN_SECONDS = 5.0f;

constexpr float LIFE_LEFT = 100;
constexpr float LIFE_SPACING = 110;
constexpr float BAR_BELOW_TOP = 60;
constexpr float COIN_LEFT_OF_RIGHT = 380;
constexpr float COIN_SCALE = 0.7f;
constexpr float SCORE_LEFT_OF_RIGHT = 180;
constexpr float SCORE_BELOW_TOP = 35;
constexpr float SCORE_SCALE = 0.8f;
// The bar's pieces are made this far above their places and dropped by the same amount. A life
// picture starts 140 above the top edge and rests 60 below it.
constexpr float BAR_DROP = 200;

constexpr float ELF_RIGHT_OF_LEFT = 180;
constexpr float ELF_ABOVE_BOTTOM = 50;
constexpr float ELF_SCALE = 0.9f;
constexpr float BASKETS_FADE_SECONDS = 2.0f;
// Longer than the fade, so baskets take taps only once they are fully visible.
constexpr float BASKETS_READY_SECONDS = 2.2f;
constexpr float LIGHT_RIGHT_OF_LEFT = 450;
constexpr float LIGHT_ABOVE_BOTTOM = 390;
constexpr float VALUE_BELOW = 20;
// Added to VALUE_BELOW: the label starts 20 below the basket's centre and comes to rest 50 below.
constexpr float VALUE_SINK = 30;
constexpr float VALUE_SCALE = 0.8f;
constexpr float LIFE_SINK = 60;

constexpr float RESULT_BOX_DX = -300;
constexpr float RESULT_BOX_DY = -230;
constexpr float RESULT_COLLECT_DX = 320;
constexpr float RESULT_PRIZE_DX = -190;
constexpr float RESULT_PRIZE_DY = 120;
constexpr float RESULT_PRIZE_SCALE = 1.1f;

} // namespace fruit_layout
} // namespace slots_kelvo
