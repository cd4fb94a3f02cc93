/*
 * Records SIGTERM or SIGINT in a flag for the program to poll.
 */
#include "desktop/EndSignals.h"

#include <csignal>

namespace desktop {

namespace {

// A signal handler may write this type.
volatile std::sig_atomic_t s_signalled = 0;

void onEndSignal(int) {
    s_signalled = 1;
}

} // namespace

void catchEndSignals() {
    std::signal(SIGTERM, onEndSignal);
    std::signal(SIGINT, onEndSignal);
}

bool endSignalled() {
    return s_signalled != 0;
}

} // namespace desktop
