#pragma once

#include <functional>

namespace vorn {
namespace utils {

// Where a request or dialog that cannot be sent completes: on the engine
// thread at the start of a later frame, never inside the call that started
// it, so a caller's callback cannot run while the caller is still in the
// middle of making the call.
class LaterFrame {
public:
    LaterFrame() = delete;

    // Queues `completion`; it is dropped unrun if the director goes first.
    static void run(std::function<void()> completion);
};

} // namespace utils
} // namespace vorn
