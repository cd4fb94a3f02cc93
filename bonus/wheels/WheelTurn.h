#pragma once

namespace slots_kelvo {

// How far a prize wheel turns to bring a drawn segment under its pointer.
// A clockwise step of one segment brings the next lower segment number
// under the pointer, and the wheel is never reset, so each turn starts
// where the last one stopped.
struct WheelTurn {
    // Five whole turns before the wheel settles, for the show.
    static constexpr int EXTRA_DEGREES = 1800;

    // Steps from `current` to `target` on a wheel of `segments`: 1 ..
    // segments; a target equal to the current segment goes a whole turn
    // round, so the wheel always visibly moves.
    static int steps(int current, int target, int segments) {
        return target < current ? current - target : segments - target + current;
    }
    // The clockwise rotation of that turn, in degrees.
    static int degrees(int current, int target, int segments) {
        return steps(current, target, segments) * (360 / segments) + EXTRA_DEGREES;
    }
};

} // namespace slots_kelvo
