#include "state/ReelDraw.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace slots_kelvo {

namespace {

// Scatters drawn closer than this stand out on the reels.
constexpr int kScatterSpacing = 3;

} // namespace

int reduceAbsolute(int r, int n) {
    return n > 0 ? static_cast<int>(std::llabs(static_cast<long long>(r)) % n) : 0;
}

int drawAbsoluteBelow(int n) {
    return reduceAbsolute(static_cast<int>(engine::nextRandom()), n);
}

int wrapStop(int stop, int length) {
    if (length <= 0) {
        return 0;
    }
    const int wrapped = stop % length;
    return wrapped < 0 ? wrapped + length : wrapped;
}

std::vector<std::string> reelWindowAt(const std::vector<std::string>& strip, int stop) {
    std::vector<std::string> cells;
    showReelWindow(strip, stop, cells);
    return cells;
}

void showReelWindow(const std::vector<std::string>& strip, int stop, std::vector<std::string>& cells) {
    fillReelWindow(static_cast<int>(strip.size()), stop, [&](size_t position) -> const std::string& {
        return strip[position];
    }, cells);
}

bool reelShows(const std::vector<std::string>& reelWindow, const std::string& name) {
    return std::find(reelWindow.begin(), reelWindow.end(), name) != reelWindow.end();
}

bool drawScatterPosition(std::vector<int>& positions, int size) {
    auto spaced = [&](int p) {
        for (int earlier : positions) {
            const int distance = std::abs(p - earlier);
            if (distance < kScatterSpacing || distance > size - kScatterSpacing) {
                return false;
            }
        }
        return true;
    };
    const int position = drawAccepted(size, [&] { return drawBelow(size); }, spaced);
    if (position >= 0) {
        positions.push_back(position);
        return true;
    }
    positions.push_back(drawBelow(size));
    return false;
}

bool shuffleReel(std::vector<int>& reel, int scatter, ShuffleBuffers& buffers) {
    const int length = static_cast<int>(reel.size());
    const int scatters = static_cast<int>(std::count(reel.begin(), reel.end(), scatter));
    const int others = length - scatters;

    // Where the scatters would stand if put back one by one into the reel
    // without them, each later insertion moving those at or after it.
    bool spaced = true;
    std::vector<int>& positions = buffers.positions;
    std::vector<int>& scatterPlaces = buffers.scatterPlaces;
    positions.clear();
    scatterPlaces.clear();
    for (int k = 0; k < scatters; ++k) {
        spaced = drawScatterPosition(positions, others + k) && spaced;
        const int at = positions.back();
        for (int& earlier : scatterPlaces) {
            earlier += earlier >= at;
        }
        scatterPlaces.push_back(at);
    }

    // Swap the scatters into those places, so that nothing shifts along the
    // reel; then shuffle the other places among themselves. The draws do not
    // depend on one another, so the order is as random as removing,
    // shuffling and reinserting.
    std::vector<int>& places = buffers.places;
    places.assign(static_cast<size_t>(length), 0);
    for (int index : scatterPlaces) {
        places[static_cast<size_t>(index)] = 1;
    }
    size_t misplaced = 0;
    for (size_t slot = 0; slot < places.size(); ++slot) {
        if (places[slot] && reel[slot] != scatter) {
            while (places[misplaced] || reel[misplaced] != scatter) {
                ++misplaced;
            }
            std::swap(reel[slot], reel[misplaced++]);
        }
    }
    size_t free = 0;
    for (size_t slot = 0; slot < places.size(); ++slot) {
        if (!places[slot]) {
            places[free++] = static_cast<int>(slot);
        }
    }
    for (size_t i = free; i > 1; --i) {
        const size_t j = static_cast<size_t>(drawBelow(static_cast<int>(i)));
        std::swap(reel[static_cast<size_t>(places[i - 1])], reel[static_cast<size_t>(places[j])]);
    }
    return spaced;
}

} // namespace slots_kelvo
