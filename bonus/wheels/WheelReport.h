#pragma once

#include "bonus/BonusWayOut.h"
#include "bonus/wheels/RespinWheel.h"

#include <cstdint>
#include <functional>

namespace engine {
class EventCustom;
class Node;
} // namespace engine

namespace slots_kelvo {

// A wheel's report of one spin's prize and the wait for its answer, as long
// as the bonus games wait for theirs. An accepted answer goes into the
// player record; a refused one, or none after BonusGame::PRIZE_REPLY_LIMIT
// seconds of game time (on the next frame when nothing went out, the
// connection being down), pays nothing and gives the player the wheel's way
// out. An answer that comes late is still told apart and taken in, once;
// when the wheel stops hearing replies, a report still unanswered goes to
// watchLatePrize. Engine thread only.
class WheelReport {
public:
    enum class Answer { NOT_OURS, ACCEPTED, REFUSED, LATE_ACCEPTED };

    // For `wheel`, whose accepted replies `apply` takes into the player record.
    WheelReport(RespinWheel& wheel, ReplyApply apply) : _wheel(wheel), _apply(apply) {}

    // The report numbered `number` (0: nothing went out) left `wheel`, whose
    // scheduler runs the wait; its answer comes as `replyEvent`. Should it be
    // given up, `onGivenUp` runs before the way out is shown.
    void sent(engine::Node* wheel, std::uintptr_t number, const char* replyEvent, std::function<void()> onGivenUp);
    // What `reply` says of the awaited report or of the one given up on:
    // NOT_OURS for another request's answer. An accepted answer is taken into
    // the player record; a refusal is logged and the way out shown. An answer
    // spends its number, so a second one is not taken.
    Answer take(engine::EventCustom* reply);
    // The wheel no longer hears replies: a report given up on and still
    // unanswered is watched by watchLatePrize (its coins `prize`).
    void handOver(long long prize);

    bool isAwaited() const { return _awaited != 0; }

private:
    void giveUp();

    RespinWheel& _wheel;
    ReplyApply _apply;
    engine::Node* _owner = nullptr;
    std::uintptr_t _awaited = 0;
    // Given up on, its answer not come yet; 0 for none.
    std::uintptr_t _givenUp = 0;
    const char* _givenUpEvent = "updateCB";
    const char* _awaitedEvent = "updateCB";
};

} // namespace slots_kelvo
