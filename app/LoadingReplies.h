#pragma once

#include "core/Value.h"

namespace engine {
class EventCustom;
} // namespace engine

namespace slots_kelvo {

// A server reply event's "code"; -1 when the event has no reply or the reply no code.
int replyCode(const engine::EventCustom* event);
// The reply map of a server reply event; an empty map when it has none.
const ValueMap& replyMap(const engine::EventCustom* event);

} // namespace slots_kelvo
