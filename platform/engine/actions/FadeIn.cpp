/*
 * Fixes FadeTo's end opacity at 255 and leaves starting and updating to it.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"
#include "engine/base/CreateHelper.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return autoreleasedOrNull(action, action->initWithDuration(duration, 255));
}

// FadeTo's own clone would give a plain FadeTo, whose reverse is nullptr.
FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

} // namespace engine
