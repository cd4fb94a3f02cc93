#include "play/WinCountUp.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

constexpr long long kFramesOfACount = 200;

} // namespace

long long countUpStep(long long total) {
    return std::max(total / kFramesOfACount, 1LL);
}

long long nextCountUpAmount(long long shown, long long step, long long total) {
    // Compared before adding, so a step near the 64-bit limit never overflows.
    return total - shown <= step ? total : shown + step;
}

} // namespace slots_kelvo
