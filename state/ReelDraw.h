#pragma once

#include "engine/base/Random.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace slots_kelvo {

// The reel draw as pure functions over strips and windows. Every random
// value comes from engine::nextRandom(), taken as a signed 32-bit number.

// Random draws that retry until a value qualifies give up after this many
// tries and take their documented fallback instead.
constexpr int kMaxDrawTries = 256;

// |r mod n| with the truncating remainder: 0 to n - 1; 0 when n <= 0.
// Inline, as the reshuffle reduces dozens of values per reel.
inline int reduceSigned(int r, int n) {
    return n > 0 ? std::abs(r % n) : 0;
}
// |r| mod n, with |INT_MIN| read as 2^31 (the plain int negation would
// overflow): 0 to n - 1; 0 when n <= 0.
int reduceAbsolute(int r, int n);
// reduceSigned / reduceAbsolute of a new random value.
inline int drawBelow(int n) {
    return reduceSigned(static_cast<int>(engine::nextRandom()), n);
}
int drawAbsoluteBelow(int n);

// Draws with `draw` until `accept` takes a value, at most kMaxDrawTries
// times; then the first value of 0 to n - 1 that `accept` takes; -1 when
// there is none.
template <class Draw, class Accept>
int drawAccepted(int n, Draw draw, Accept accept) {
    for (int tries = 0; tries < kMaxDrawTries; ++tries) {
        const int value = draw();
        if (accept(value)) {
            return value;
        }
    }
    for (int value = 0; value < n; ++value) {
        if (accept(value)) {
            return value;
        }
    }
    return -1;
}

// `stop` brought into 0 to length - 1 (modulo length, never negative); 0
// for an empty strip.
int wrapStop(int stop, int length);

// Writes into `cells` (storage reused) the three names a reel of `length`
// entries shows at `stop`: those `nameAt` gives for positions stop - 1,
// stop and stop + 1, wrapping around. An empty reel shows three empty names.
template <class NameAt>
void fillReelWindow(int length, int stop, NameAt nameAt, std::vector<std::string>& cells) {
    cells.resize(3);
    if (length <= 0) {
        for (std::string& cell : cells) {
            cell.clear();
        }
        return;
    }
    const int middle = wrapStop(stop, length);
    cells[0] = nameAt(static_cast<size_t>(wrapStop(middle - 1, length)));
    cells[1] = nameAt(static_cast<size_t>(middle));
    cells[2] = nameAt(static_cast<size_t>(wrapStop(middle + 1, length)));
}

// The three names a reel shows at `stop`: positions stop - 1, stop and
// stop + 1, wrapping around the strip. An empty strip shows three empty names.
std::vector<std::string> reelWindowAt(const std::vector<std::string>& strip, int stop);
// reelWindowAt written into `cells`, whose storage is reused.
void showReelWindow(const std::vector<std::string>& strip, int stop, std::vector<std::string>& cells);

// True when some cell of one reel's window holds `name`.
bool reelShows(const std::vector<std::string>& reelWindow, const std::string& name);

// Appends a position 0 to size - 1 for the next "Scatter" of a reel of
// `size` entries, at least 3 from every earlier one of `positions`, also
// across the wrap-around. Returns false when no such position is left: a
// random position is appended all the same.
bool drawScatterPosition(std::vector<int>& positions, int size);

// Scratch space of shuffleReel, kept from one reshuffle to the next so
// that a reshuffle allocates nothing.
struct ShuffleBuffers {
    std::vector<int> positions;
    std::vector<int> scatterPlaces;
    std::vector<int> places;
};

// Puts a reel of symbol numbers in a new random order, then puts its
// `scatter` entries back at spaced positions (drawScatterPosition). The
// reel keeps its length and its count of every number. Returns false when
// some scatter could not be spaced.
bool shuffleReel(std::vector<int>& reel, int scatter, ShuffleBuffers& buffers);

} // namespace slots_kelvo
