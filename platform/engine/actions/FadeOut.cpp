/*
 * Fixes FadeTo's end opacity at 0 and leaves starting and updating to it.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"
#include "engine/base/CreateHelper.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    return autoreleasedOrNull(action, action->initWithDuration(duration, 0));
}

// FadeTo's own clone would give a plain FadeTo, whose reverse is nullptr.
FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

} // namespace engine
