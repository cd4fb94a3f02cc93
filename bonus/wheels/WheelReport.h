#pragma once

#include "bonus/BonusWayOut.h"

#include <cstdint>
#include <functional>

namespace engine {
class EventCustom;
class Node;
} // namespace engine

namespace slots_kelvo {

// A wheel's report of one spin's prize and the wait for its answer, as long
// as the bonus games wait for theirs: unanswered after
// BonusGame::PRIZE_REPLY_LIMIT seconds of game time (on the next frame when
// nothing went out, the connection being down) it is given up, unpaid, and
// the wheel's `onGivenUp` step gives the player the way out. Its answer is
// still told apart should it come late, once; when the wheel stops hearing
// replies, a report still unanswered goes to watchLatePrize. Engine thread only.
class WheelReport {
public:
    enum class Answer { NOT_OURS, ACCEPTED, REFUSED, LATE_ACCEPTED };

    // The report numbered `number` (0: nothing went out) left `wheel`, whose
    // scheduler runs the wait; its answer comes as `replyEvent`.
    void sent(engine::Node* wheel, std::uintptr_t number, const char* replyEvent, std::function<void()> onGivenUp);
    // What `reply` says of the _awaited report or of the one given up on:
    // NOT_OURS for another request's answer. An answer spends its number, so
    // a second one is not taken; a refusal is logged.
    Answer take(engine::EventCustom* reply);
    // The wheel no longer hears replies: a report given up on and still
    // unanswered is watched by watchLatePrize (its coins `prize`, its reply
    // taken in by `apply`).
    void handOver(long long prize, ReplyApply apply);

    bool isAwaited() const { return _awaited != 0; }

private:
    void giveUp();

    engine::Node* _owner = nullptr;
    std::uintptr_t _awaited = 0;
    // Given up on, its answer not come yet; 0 for none.
    std::uintptr_t _givenUp = 0;
    const char* _givenUpEvent = "updateCB";
    const char* _awaitedEvent = "updateCB";
};

} // namespace slots_kelvo
