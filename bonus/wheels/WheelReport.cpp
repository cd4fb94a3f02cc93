#include "bonus/wheels/WheelReport.h"

#include "app/LoadingReplies.h"
#include "bonus/BonusGame.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/scene/Node.h"
#include "server/SlotsKelvoResponse.h"

#include <utility>

namespace slots_kelvo {

namespace {

const char* const kLogTag = "wheel";
const char* const kReplyLimitKey = "wheel_report_limit";
constexpr int kAccepted = 200;

std::uintptr_t requestOf(const engine::EventCustom* reply) {
    const auto* response = reply ? static_cast<const SlotsKelvoResponse*>(reply->getUserData()) : nullptr;
    return response ? response->requestNumber : 0;
}

} // namespace

void WheelReport::sent(engine::Node* wheel, std::uintptr_t number, const char* replyEvent,
                       std::function<void()> onGivenUp) {
    _owner = wheel;
    _awaited = number;
    _awaitedEvent = replyEvent;
    // Nothing went out, so no answer will come: the way out, on a later frame.
    const float wait = number == 0 ? 0.0f : BonusGame::PRIZE_REPLY_LIMIT;
    wheel->scheduleOnce(
        [this, onGivenUp = std::move(onGivenUp)](float) {
            giveUp();
            onGivenUp();
            _wheel.showCloseButton();
        },
        wait, kReplyLimitKey);
}

void WheelReport::giveUp() {
    if (_awaited == 0) {
        engine::log(kLogTag, "the spin's report could not be sent: the wheel goes on without it");
        return;
    }
    engine::log(kLogTag, "the spin's report was not answered: the wheel goes on without it");
    // Its answer is still taken; one given up on before it no longer is.
    _givenUp = std::exchange(_awaited, 0);
    _givenUpEvent = _awaitedEvent;
}

WheelReport::Answer WheelReport::take(engine::EventCustom* reply) {
    const std::uintptr_t request = requestOf(reply);
    if (request == 0 || (request != _awaited && request != _givenUp)) {
        return Answer::NOT_OURS;
    }
    const bool late = request == _givenUp;
    if (late) {
        _givenUp = 0;
    } else {
        _awaited = 0;
        _owner->unschedule(kReplyLimitKey);
    }
    const int code = replyCode(reply);
    if (code != kAccepted) {
        engine::log(kLogTag, "the spin's report was refused with code %d", code);
        // Nothing is paid; the way out comes back so the player is not held here.
        _wheel.showCloseButton();
        return Answer::REFUSED;
    }
    _apply(replyMap(reply));
    return late ? Answer::LATE_ACCEPTED : Answer::ACCEPTED;
}

void WheelReport::handOver(long long prize) {
    if (_givenUp != 0) {
        watchLatePrize(std::exchange(_givenUp, 0), prize, _givenUpEvent, _apply);
    }
}

} // namespace slots_kelvo
