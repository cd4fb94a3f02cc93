#pragma once

namespace slots_kelvo {

class SpinResult;

// The steps of the result sequence that wait for another part's answer.
enum class AwaitedStep {
    NONE,
    // "MSG_ON_WILD_ANIMATION_END" after the wild magic or the inline wilds.
    WILD_EFFECT,
    // "MSG_ON_FIVEOFALINE_END".
    FIVE_OF_A_KIND,
    // "MSG_FINISH_ONE_CIRCLE_DRAW_LINE".
    LINE_CIRCLE,
    // "MSG_BONUS_END".
    BONUS_GAME,
    // "MSG_ONFREESPIN_DLG_END".
    SESSION_SUMMARY,
    // "MSG_BIG_MEGA_WIN_END".
    CELEBRATION,
    // "MSG_ON_LEVELUP_DISMISSED".
    LEVELUP_PANEL,
};

// The one answer the result sequence waits for. An effect that answers
// twice, or answers a step the sequence is not waiting for, continues
// nothing: the sequence goes on once per step.
class AwaitedAnswer {
public:
    // The sequence now waits for `step` about `result` (not retained; only
    // compared). Replaces what it waited for before.
    void expect(AwaitedStep step, const SpinResult* result);
    // Whether the sequence waits for `step`; an answer that names a result
    // must name the awaited one, an answer without one is taken as such.
    bool isAwaited(AwaitedStep step, const SpinResult* answered) const;
    // As isAwaited, and the wait ends when it is true.
    bool take(AwaitedStep step, const SpinResult* answered);
    void clear() { expect(AwaitedStep::NONE, nullptr); }

private:
    AwaitedStep _step = AwaitedStep::NONE;
    const SpinResult* _result = nullptr;
};

} // namespace slots_kelvo
