/*
 * Turns picture sizes into positions for the spell panel's pieces and picks the scale of a badge's
 * count. The placement is a chain: the open button's height fixes the panel's, and inside the
 * panel each spell button hangs from the one above it, so moving the buy button moves them all.
 * Nothing is kept between calls.
 */
#include "play/SpellPanelLayout.h"

namespace slots_kelvo {

namespace SpellPanelLayout {

namespace {

constexpr float kPanelAboveOpenButton = 100;
// The panel's left strip, which holds the close button, not the column of buttons.
constexpr float kPanelStrip = 68;
constexpr float kBuyBelowPanelTop = 55;
constexpr float kBombBelowBuy = 10;
constexpr float kBadgeShareOfStep = 6;
constexpr float kCloseX = 40;
constexpr float kCloseBelowPanelTop = 100;

constexpr unsigned int kOneDigit = 10;
constexpr unsigned int kTwoDigits = 100;
constexpr float kOneDigitScale = 1.0f;
constexpr float kTwoDigitsScale = 0.8f;
constexpr float kLongScale = 0.5f;

} // namespace

Placement place(const Sizes& sizes) {
    Placement placed;
    const float openY = sizes.reelTop - sizes.openButton.height / 2;
    placed.openButton = engine::Vec2(sizes.visibleWidth + sizes.openButton.width, openY);
    placed.panel = engine::Vec2(sizes.visibleWidth, openY + kPanelAboveOpenButton);
    // The middle of what is left beside the strip: a panel 188 wide gives (188 - 68) / 2 + 68 =
    // 128.
    const float cx = (sizes.panel.width - kPanelStrip) / 2 + kPanelStrip;
    placed.buyButton = engine::Vec2(cx, sizes.panel.height - kBuyBelowPanelTop);
    placed.bombButton = engine::Vec2(cx, placed.buyButton.y - sizes.buyButton.height - kBombBelowBuy);
    // Measured from top to top: a button 90 high with a badge 36 high gives 96.
    const float step = sizes.bombButton.height + sizes.badge.height / kBadgeShareOfStep;
    placed.wildButton = engine::Vec2(cx, placed.bombButton.y - step);
    placed.boost5Button = engine::Vec2(cx, placed.wildButton.y - step);
    placed.infoButton = engine::Vec2(cx, 0);
    placed.closeButton = engine::Vec2(kCloseX, sizes.panel.height - kCloseBelowPanelTop);
    return placed;
}

float countScale(int count) {
    const auto digits = static_cast<unsigned int>(count);
    if (digits < kOneDigit) {
        return kOneDigitScale;
    }
    return digits < kTwoDigits ? kTwoDigitsScale : kLongScale;
}

} // namespace SpellPanelLayout

} // namespace slots_kelvo
