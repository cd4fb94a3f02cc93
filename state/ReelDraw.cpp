#include "state/ReelDraw.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace slots_kelvo {

namespace {

const std::string kScatter = "Scatter";

// Scatters drawn closer than this stand out on the reels.
constexpr int kScatterSpacing = 3;

} // namespace

int reduceSigned(int r, int n) {
    return n > 0 ? std::abs(r % n) : 0;
}

int reduceAbsolute(int r, int n) {
    return n > 0 ? static_cast<int>(std::llabs(static_cast<long long>(r)) % n) : 0;
}

int drawBelow(int n) {
    return reduceSigned(static_cast<int>(engine::nextRandom()), n);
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
    const int length = static_cast<int>(strip.size());
    if (length == 0) {
        return std::vector<std::string>(3);
    }
    const int middle = wrapStop(stop, length);
    return {strip[static_cast<size_t>(wrapStop(middle - 1, length))], strip[static_cast<size_t>(middle)],
            strip[static_cast<size_t>(wrapStop(middle + 1, length))]};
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

bool shuffleReel(std::vector<std::string>& reel) {
    const auto rest = std::remove(reel.begin(), reel.end(), kScatter);
    const size_t scatters = static_cast<size_t>(reel.end() - rest);
    reel.erase(rest, reel.end());

    for (size_t i = reel.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(drawBelow(static_cast<int>(i)));
        std::swap(reel[i - 1], reel[j]);
    }

    bool spaced = true;
    std::vector<int> positions;
    positions.reserve(scatters);
    for (size_t k = 0; k < scatters; ++k) {
        spaced = drawScatterPosition(positions, static_cast<int>(reel.size())) && spaced;
        reel.insert(reel.begin() + positions.back(), kScatter);
    }
    return spaced;
}

} // namespace slots_kelvo
