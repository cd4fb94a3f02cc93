#pragma once

// Tags, depths, places and times of the dinosaur-egg game's screens.

#include "bonus/BonusNodes.h"

namespace slots_kelvo {
namespace dinosaur_layout {

enum Tag {
    BACKGROUND = 0,
    INTRO = 1,
    RESULT_PANEL = 2,
    START_MENU = 4,
    RESULT_MENU = 5,
    EGG = 6,
    CRACKED_EGG = 18,
    SHADOW = 30,
    CREATURE = 42,
    EGG_PRIZE = 54,
    SPLIT = 66,
    DINOSAUR = 67,
    COIN = 68,
    SCORE_LABEL = 69,
    BOMB = 70,
    BOMB_LABEL = 71,
};

constexpr unsigned char DARK = 40;
constexpr float TABLET_SCALE = 1.2f;
constexpr float SLIDE = 200;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float START_BELOW_CENTRE = 220;

// Egg feet, offsets from the centre: {phone, tablet}.
constexpr float EGG_X[2][12] = {{-495, -240, 0, 255, 490, -380, -20, 320, -530, -200, 110, 460},
                                {-670, -320, 0, 420, 680, -190, 130, 560, -640, -280, 180, 520}};
constexpr float EGG_Y[2][12] = {{-180, -140, -96, -120, -136, -300, -280, -300, -420, -460, -475, -440},
                                {-280, -180, -160, -160, -120, -380, -370, -380, -560, -640, -620, -600}};
constexpr float SHADOW_RISE = 8;
constexpr int MOST_APPEAR_DELAY_MS = 500;
constexpr float APPEAR_SECONDS = 0.3f;
constexpr float ARMED_AT = 0.6f;

constexpr float COUNTER_SCALE = 0.7f;
constexpr float COIN_X = 100;
constexpr float COIN_BELOW_TOP = 90;
constexpr float SCORE_X[2] = {180, 240};
constexpr float LABEL_BELOW_TOP = 70;
constexpr float BOMB_LEFT_OF_RIGHT = 240;
constexpr float BOMB_BELOW_TOP = 95;
constexpr float BOMB_LABEL_LEFT_OF_RIGHT = 130;

// Egg `egg`'s foot, from the tablet or the phone table.
inline engine::Vec2 eggFoot(const VisibleArea& area, int egg, bool tablet) {
    const int device = tablet ? 1 : 0;
    return area.fromCentre(EGG_X[device][egg], EGG_Y[device][egg]);
}
// Eggs, shadows, the split, cracked eggs, creatures and value labels are larger on tablets.
inline float pictureScale(bool tablet) {
    return tablet ? TABLET_SCALE : 1.0f;
}
// A revealed creature and its value label; the darkened end-of-round view
// keeps the coin creatures at 1, the bomb creature is scaled as in play.
inline float creatureScale(bool tablet, bool dark, bool bomb) {
    return dark && !bomb ? 1.0f : pictureScale(tablet);
}

struct CounterPlaces {
    engine::Vec2 coin;
    engine::Vec2 score;
    engine::Vec2 bomb;
    engine::Vec2 bombLabel;
};
// The coin counter at the top left, the bomb counter at the top right.
inline CounterPlaces counterPlaces(const VisibleArea& area, bool tablet) {
    return {{area.left() + COIN_X, area.top() - COIN_BELOW_TOP},
            {area.left() + SCORE_X[tablet ? 1 : 0], area.top() - LABEL_BELOW_TOP},
            {area.right() - BOMB_LEFT_OF_RIGHT, area.top() - BOMB_BELOW_TOP},
            {area.right() - BOMB_LABEL_LEFT_OF_RIGHT, area.top() - LABEL_BELOW_TOP}};
}

constexpr float WOBBLE_SECONDS = 0.05f;
constexpr float SPLIT_AT = 0.6f;
constexpr float REVEAL_AT = 1.2f;
constexpr float CRACKED_AT = 1.5f;
constexpr float DINOSAUR_CRACKED_AT = 2.5f;
constexpr float CREATURE_FADE = 0.5f;
constexpr float ICON_SCALE = 0.5f;
constexpr float ICON_DROP = 30;
constexpr float ICON_DROP_SECONDS = 0.3f;
constexpr float VALUE_ABOVE = 80;
constexpr float REPORT_AFTER = 3.5f;

constexpr float SHARE_DX = -360;
constexpr float SHARE_DY = -160;
constexpr float COLLECT_DY = -280;
constexpr float ICON_DX = -180;
constexpr float RESULT_BOMB_SCALE = 0.9f;
// The result's coin line alone, or above the bomb line: icon and label heights.
constexpr float COIN_ONLY_DY[2] = {50, 90};
constexpr float COIN_AND_BOMB_DY[2] = {120, 160};
constexpr float BOMB_DY[2] = {-40, -10};

} // namespace dinosaur_layout
} // namespace slots_kelvo
