#pragma once

#include "engine/math/Vec2.h"

// Where the collect wheel's pieces stand: offsets from the visible
// area's centre unless said otherwise.
namespace slots_kelvo {
namespace mega_layout {

constexpr int BACKGROUND_Z = 0;
constexpr int CLOUDS_FAR_Z = 1;
constexpr int CLOUDS_NEAR_Z = 2;
constexpr int GLOW_Z = 3;
constexpr int FRAME_Z = 4;
constexpr int LOADING_Z = 5;
constexpr int WHEEL_Z = 6;
constexpr int POINTER_Z = 7;
constexpr int TITLE_Z = 8;
constexpr int PANEL_Z = 10;
constexpr int PANEL_LABEL_Z = 11;
constexpr int MENU_Z = 12;
constexpr int ARROW_Z = 13;
constexpr int BOARD_EFFECT_Z = 5;
constexpr int SPIN_EFFECT_Z = 9;
constexpr int PANEL_MENU_Z = 100;

constexpr int GLOW_TAG = 1;
constexpr int FRAME_TAG = 2;
constexpr int BOARD_EFFECT_TAG = 3;
constexpr int POINTER_TAG = 5;
constexpr int SPIN_EFFECT_TAG = 7;
constexpr int TITLE_TAG = 8;
constexpr int FIRST_LABEL_TAG = 104;
constexpr int ARROW_TAG = 109;

const engine::Vec2 POINTER_AT(0, 320);
// Phone, tablet.
const engine::Vec2 TITLE_AT[2] = {{15, 420}, {15, 520}};
// From the top-right corner of the visible area.
const engine::Vec2 CLOSE_FROM_TOP_RIGHT(-100, -100);
const engine::Vec2 ARROW_FROM_TOP_RIGHT(60, 45);

// The panel waits below the screen and rises into view.
constexpr float PANEL_HIDDEN_Y = -200;
constexpr float PANEL_RISE = 400;
constexpr float LABEL_RISE = 425;
constexpr float PANEL_UP_SECONDS = 0.2f;
constexpr float LABEL_UP_SECONDS = 0.3f;
constexpr float PANEL_DOWN_SECONDS = 0.2f;
// Segment, bonus and total label: x from the centre, delay before rising.
constexpr float LABEL_X[3] = {-435, -42, 510};
constexpr float LABEL_DELAY[3] = {0.4f, 0.8f, 1.2f};
// On the panel, from its bottom-left corner.
const engine::Vec2 SHARE_PICTURE_AT(175, 95);
const engine::Vec2 SHARE_TOGGLE_AT(175, 93);
// From the panel's centre.
const engine::Vec2 COLLECT_FROM_CENTRE(470, -80);

// Segment labels, in a 100 x 100 node at the wheel's centre.
constexpr float SEGMENT_NODE_SIZE = 100;
const engine::Vec2 SEGMENT_LABEL_AT(-245, 50);

constexpr float TURN_SECONDS = 5.0f;
constexpr float BOARD_FADE_SECONDS = 1.0f;
constexpr float SPIN_FADE_SECONDS = 1.2f;

// Clouds b, d, a, c: where they start, their scale and drift (points a second).
struct Cloud {
    const char* picture;
    engine::Vec2 at;
    float scale;
    float speed;
    int z;
};
const Cloud CLOUDS[4] = {
    {"ic_cloud_b.png", {-650, 150}, 1.0f, 20, CLOUDS_FAR_Z},
    {"ic_cloud_d.png", {600, 250}, 0.7f, 20, CLOUDS_FAR_Z},
    {"ic_cloud_a.png", {-550, -300}, 1.0f, 50, CLOUDS_NEAR_Z},
    {"ic_cloud_c.png", {450, -400}, 1.0f, 50, CLOUDS_NEAR_Z},
};

} // namespace mega_layout
} // namespace slots_kelvo

namespace slots_kelvo {
namespace mega_layout {

// A cloud's next x: it drifts right by `dx`, and once past the right edge
// by its own width it comes back in from the left, centred half a width out.
inline float cloudX(float x, float dx, float visibleWidth, float scaledWidth) {
    const float next = x + dx;
    return next > visibleWidth + scaledWidth ? -scaledWidth / 2 : next;
}

} // namespace mega_layout
} // namespace slots_kelvo
