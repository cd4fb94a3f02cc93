/*
 * Turns a percentage into the geometry of a partly shown sprite: a rectangle for a bar, a centre
 * and a sweep for a wedge. The setters keep every input in range, so the getters compute from the
 * stored values without checking again. Neither the bar nor the radial getters look at _type; the
 * caller picks the ones that match.
 */
#include "engine/nodes/ProgressTimer.h"

#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN has to be caught apart, because std::clamp would return it unchanged.
float unit(float value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

Vec2 unit(const Vec2& value) { return Vec2(unit(value.x), unit(value.y)); }

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    return autoreleasedOrNull(timer, timer->initWithSprite(sprite));
}

ProgressTimer::~ProgressTimer() { safeRelease(_sprite); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        log("progress", "a progress timer needs a sprite; none given");
        return false;
    }
    if (!init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) {
        log("progress", "a progress timer needs a sprite; keeping the one it has");
        return;
    }
    // Retain first, so that setting the same sprite again cannot free it.
    sprite->retain();
    safeRelease(_sprite);
    _sprite = sprite;
    // The size is copied now; if the sprite's size changes later, setSprite has to be called again
    // to take it over.
    setContentSize(_sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    if (std::isnan(percentage)) {
        log("progress", "percentage NaN refused; keeping %f", _percentage);
        return;
    }
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { _midpoint = unit(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { _barChangeRate = unit(rate); }

Rect ProgressTimer::getBarVisibleFraction() const {
    const float alpha = _percentage / 100;
    // Mirrors both axes: a bar growing from the left, midpoint x 0, grows from the right, x 1.
    const Vec2 midpoint = _reverseDirection ? Vec2(1 - _midpoint.x, 1 - _midpoint.y) : _midpoint;
    // Each axis shows this much, spread around the midpoint in its proportions.
    const Vec2 shown(1 - _barChangeRate.x * (1 - alpha), 1 - _barChangeRate.y * (1 - alpha));
    // The hidden part is split around the midpoint. At 25 % with rate (1, 0), shown is (0.25, 1);
    // midpoint x 0 starts the bar at 0, x 0.5 at 0.375 and x 1 at 0.75.
    return Rect(midpoint.x * (1 - shown.x), midpoint.y * (1 - shown.y), shown.x, shown.y);
}

Rect ProgressTimer::getBarVisibleRect() const {
    const Rect fraction = getBarVisibleFraction();
    const Size& size = getContentSize();
    return Rect(fraction.origin.x * size.width, fraction.origin.y * size.height, fraction.size.width * size.width,
                fraction.size.height * size.height);
}

Vec2 ProgressTimer::getRadialCentre() const {
    const Size& size = getContentSize();
    return Vec2(_midpoint.x * size.width, _midpoint.y * size.height);
}

float ProgressTimer::getRadialSweep() const {
    // 100 % is 360 degrees, so 25 % sweeps 90, or -90 when reversed.
    const float sweep = _percentage * 3.6f;
    return _reverseDirection ? -sweep : sweep;
}

} // namespace engine
