#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace slots_kelvo {

// Where the tutorial guides put their glow (the hole), hand and caption,
// as plain arithmetic on the screen and picture sizes. All in the screen's
// (scene) coordinates.
namespace GuideLayout {

struct Placement {
    engine::Vec2 glowAnchor;
    engine::Vec2 glowAt;
    engine::Vec2 handAnchor;
    engine::Vec2 handAt;
    engine::Vec2 captionAnchor;
    // The caption starts outside the screen and moves by `captionMove`.
    engine::Vec2 captionStart;
    engine::Vec2 captionMove;
};

// The pictures a guide places.
struct Pictures {
    engine::Size glow;
    engine::Size caption;
};

// Over the spin button at the lower-right corner; the caption rises from
// below the screen to 300 above it.
Placement spinGuide(const engine::Size& screen, const Pictures& pictures);
// Over a spell button whose vertical centre is `buttonCentreY`: the glow at
// the right edge, the hand left of it, the caption dropping from above the
// screen, left of the panel (`panelWidth`), to 30 above the hand.
Placement spellButtonGuide(const engine::Size& screen, float panelWidth, float buttonCentreY,
                           const Pictures& pictures);
// Over the second reel column while the bomb is aimed: the glow from 45
// left of that column, level with the reel window's middle, the hand and
// the caption right of it.
Placement bombAimGuide(const engine::Size& screen, const engine::Size& cell, const Pictures& pictures);

// The screen y of the middle of a spell button anchored at its top centre
// at `buttonY` in a panel whose top edge is at `panelTop`.
float spellButtonCentreY(float panelTop, float panelHeight, float buttonY, float buttonHeight);

// Whether `touch` falls in the rectangle of a node at `position` with
// `anchor` and `size`, its scale not counted.
bool inUnscaledRect(const engine::Vec2& position, const engine::Vec2& anchor, const engine::Size& size,
                    const engine::Vec2& touch);

} // namespace GuideLayout

} // namespace slots_kelvo
