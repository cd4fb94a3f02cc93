#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace slots_kelvo {

// Where a game's draws come from: one signed 32-bit value a call, which may
// be negative. The games draw only through the engine's random seam
// (engineRandom); a test or a simulation hands a game another source.
using RandomDraw = std::function<int()>;

// One value of the engine's random seam, as a signed 32-bit number.
int engineRandom();

// The two ways the games reduce a draw `r` to a range; "mod" keeps the
// sign of r, and every step is taken in 64 bits, so r = INT_MIN and wide
// ranges stay whole. A range of no values gives `lo`.
// Form A: lo + |r mod (hi - lo + 1)|, a value from lo to hi.
int randomInRangeA(int r, int lo, int hi);
// Form B: lo + |r mod hi|, a value from lo to lo + hi - 1.
int randomInRangeB(int r, int lo, int hi);

// A uniform random bit generator over a draw, so the standard shuffle and
// distributions can be fed by a game's source.
class DrawBits {
public:
    using result_type = uint32_t;
    explicit DrawBits(const RandomDraw& draw) : _draw(draw) {}
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return static_cast<result_type>(_draw()); }

private:
    const RandomDraw& _draw;
};

// Shuffles `values` with the standard shuffle fed by `draw`.
void shuffleWith(std::vector<int>& values, const RandomDraw& draw);

// The index of the first of `bounds` (cumulative, rising) that `roll` is
// below; the count of bounds when it is below none.
int firstBoundAbove(int roll, const std::vector<int>& bounds);
// The index of the first of `bounds` that `roll` does not exceed; the count
// of bounds when it exceeds all.
int firstBoundReached(int roll, const std::vector<int>& bounds);

} // namespace slots_kelvo
