/*
 * Computes where each guide's pictures go, with no nodes or state involved. An anchor names the
 * point of the picture that lands on its position, so (1, 1) places the upper-right corner. Each
 * caption gets a start outside the screen and a relative move, and the two added together give its
 * resting place.
 */
#include "play/GuideLayout.h"

namespace slots_kelvo {

namespace GuideLayout {

namespace {

constexpr float kSpinHandInset = 50;
constexpr float kSpinHandRaise = 30;
constexpr float kSpinCaptionLeftOfEdge = 820;
constexpr float kSpinCaptionRise = 300;
constexpr float kSpellHandInset = 30;
constexpr float kSpellHandRaise = 20;
constexpr float kCaptionAboveHand = 30;
constexpr float kWindowRaise = 24;
constexpr float kAimGlowLeftOfColumn = 45;
// The second column's left edge lies one and a half cells left of the centre.
constexpr float kSecondColumnFromCentre = 1.5f;

} // namespace

Placement spinGuide(const engine::Size& screen, const Pictures& pictures) {
    Placement placed;
    placed.glowAnchor = engine::Vec2(1, 0);
    placed.glowAt = engine::Vec2(screen.width, 0);
    placed.handAnchor = engine::Vec2(1, 1);
    // The hand overlaps the glow's left edge by the inset: a screen 1000 wide and a glow of 200 by
    // 160 put its corner at (850, 110).
    placed.handAt = engine::Vec2(screen.width - pictures.glow.width + kSpinHandInset,
                                 pictures.glow.height / 2 + kSpinHandRaise);
    placed.captionAnchor = engine::Vec2(0.5f, 0.5f);
    placed.captionStart = engine::Vec2(screen.width - kSpinCaptionLeftOfEdge, -pictures.caption.height);
    // The height cancels the negative start, so the caption's centre rests at y 300 whatever its
    // size.
    placed.captionMove = engine::Vec2(0, pictures.caption.height + kSpinCaptionRise);
    return placed;
}

Placement spellButtonGuide(const engine::Size& screen, float panelWidth, float buttonCentreY,
                           const Pictures& pictures) {
    Placement placed;
    placed.glowAnchor = engine::Vec2(1, 0.5f);
    placed.glowAt = engine::Vec2(screen.width, buttonCentreY);
    placed.handAnchor = engine::Vec2(1, 1);
    placed.handAt = engine::Vec2(screen.width - pictures.glow.width + kSpellHandInset, buttonCentreY + kSpellHandRaise);
    placed.captionAnchor = engine::Vec2(1, 0);
    placed.captionStart = engine::Vec2(screen.width - panelWidth, screen.height + pictures.caption.height);
    // The start height is subtracted again: with screen height 640, caption 100 and hand at 320,
    // it starts at 740, moves -390 and rests at 350.
    placed.captionMove =
        engine::Vec2(0, placed.handAt.y + kCaptionAboveHand - screen.height - pictures.caption.height);
    return placed;
}

Placement bombAimGuide(const engine::Size& screen, const engine::Size& cell, const Pictures& pictures) {
    Placement placed;
    placed.glowAnchor = engine::Vec2(0, 0.5f);
    // With a screen 1000 wide and cells of 120, the column begins at 320 and the glow at 275.
    placed.glowAt = engine::Vec2(screen.width / 2 - kSecondColumnFromCentre * cell.width - kAimGlowLeftOfColumn,
                                 screen.height / 2 + kWindowRaise);
    placed.handAnchor = engine::Vec2(0, 0.5f);
    placed.handAt = engine::Vec2(placed.glowAt.x + pictures.glow.width, placed.glowAt.y);
    placed.captionAnchor = engine::Vec2(0, 0.5f);
    placed.captionStart = engine::Vec2(placed.handAt.x, screen.height + pictures.caption.height);
    // The caption's vertical centre comes to rest level with the glow's top edge.
    placed.captionMove =
        engine::Vec2(0, placed.glowAt.y + pictures.glow.height / 2 - screen.height - pictures.caption.height);
    return placed;
}

float spellButtonCentreY(float panelTop, float panelHeight, float buttonY, float buttonHeight) {
    // `buttonY` counts from the panel's bottom: top 600, height 400, button at 380 and 80 high
    // give 540.
    return panelTop - panelHeight + buttonY - buttonHeight / 2;
}

bool inUnscaledRect(const engine::Vec2& position, const engine::Vec2& anchor, const engine::Size& size,
                    const engine::Vec2& touch) {
    // Edges count as inside: a width of 100 centred on x 200 accepts 150 to 250.
    return position.x - anchor.x * size.width <= touch.x && touch.x <= position.x + (1 - anchor.x) * size.width &&
           position.y - anchor.y * size.height <= touch.y && touch.y <= position.y + (1 - anchor.y) * size.height;
}

} // namespace GuideLayout

} // namespace slots_kelvo
