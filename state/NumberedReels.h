#pragma once

#include <string>
#include <vector>

namespace slots_kelvo {

// One strip set as small numbers beside its names, so that a reshuffle
// moves integers instead of strings. A number indexes `names`, the set's
// distinct names in order of first appearance.
class NumberedReels {
public:
    using Reels = std::vector<std::vector<std::string>>;

    NumberedReels() = default;
    explicit NumberedReels(const Reels& named);

    // True when the numbers spell exactly the names of `reels`.
    bool spells(const Reels& reels) const;
    // The number of `name`; -1 when no reel holds it.
    int numberOf(const std::string& name) const;
    // Overwrites the names of `strip`, reel `reel` of the set, with the
    // names its numbers stand for.
    void writeNames(size_t reel, std::vector<std::string>& strip) const;
    // The three names reel `reel` shows at `stop`, written into `cells`
    // (see showReelWindow).
    void showWindow(size_t reel, int stop, std::vector<std::string>& cells) const;

    std::vector<std::string> names;
    // One entry per reel, one number per strip position.
    std::vector<std::vector<int>> reels;
};

} // namespace slots_kelvo
