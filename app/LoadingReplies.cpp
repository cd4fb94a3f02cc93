/*
 * An event without a reply reads as a shared empty map, which gives code -1.
 */
#include "app/LoadingReplies.h"

#include "engine/events/EventCustom.h"
#include "server/SlotsKelvoResponse.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

int replyCode(const engine::EventCustom* event) {
    const Value* code = findValue(replyMap(event), "code");
    return code ? code->asInt() : -1;
}

const ValueMap& replyMap(const engine::EventCustom* event) {
    static const ValueMap none;
    // The cast is unchecked: the event's user data must be a SlotsKelvoResponse or null.
    auto* response = static_cast<const SlotsKelvoResponse*>(event->getUserData());
    return response ? response->result : none;
}

} // namespace slots_kelvo
