/*
 * Holds one awaited step and its result: expect() sets them and the first matching take() clears
 * them, so a repeated answer is refused until expect() is called again.
 */
#include "play/AwaitedAnswer.h"

namespace slots_kelvo {

void AwaitedAnswer::expect(AwaitedStep step, const SpinResult* result) {
    _step = step;
    _result = result;
}

bool AwaitedAnswer::isAwaited(AwaitedStep step, const SpinResult* answered) const {
    return step != AwaitedStep::NONE && step == _step && (!answered || !_result || answered == _result);
}

bool AwaitedAnswer::take(AwaitedStep step, const SpinResult* answered) {
    if (!isAwaited(step, answered)) {
        return false;
    }
    clear();
    return true;
}

} // namespace slots_kelvo
