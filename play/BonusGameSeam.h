#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class EventListenerCustom;
class Node;
} // namespace engine

namespace slots_kelvo {

class SpinResult;

// Stands in for the machines' bonus games until they are built. Like a
// game, it reports its prize (the result's bonus win, unchanged) to the
// server and, once the server has answered, posts "MSG_BONUS_END" with the
// result; a prize the server did not take (refused, or nothing sent) is
// cleared first, so the coins shown stay the coins stored. The "sop"
// machine's prize is spells, not coins: nothing is reported for it. One
// game at a time; engine thread only.
class BonusGameSeam {
public:
    // Answers through `host`'s schedules and listeners; `host` outlives it.
    explicit BonusGameSeam(engine::Node* host);
    ~BonusGameSeam();
    BonusGameSeam(const BonusGameSeam&) = delete;
    BonusGameSeam& operator=(const BonusGameSeam&) = delete;

    // Plays the bonus of `result` (retained until the answer).
    void start(SpinResult* result);

private:
    void answerLater(bool prizeTaken);
    void stopListening();

    engine::Node* _host;
    std::shared_ptr<SpinResult> _result;
    std::uintptr_t _reportNumber = 0;
    engine::EventListenerCustom* _listener = nullptr;
};

} // namespace slots_kelvo
