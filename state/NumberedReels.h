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

    // Renumbers from `reels` unless the numbers already spell them, so
    // names written from outside the reshuffle are taken up before it.
    void follow(const Reels& reels);
    // True when the numbers spell exactly the names of `reels`.
    bool spells(const Reels& reels) const;
    // The number of `name`; -1 when no reel holds it.
    int numberOf(const std::string& name) const;
    // Overwrites the names of `strip`, reel `reel` of the set the numbers
    // follow, with the names its numbers stand for.
    void writeNames(size_t reel, std::vector<std::string>& strip) const;

    std::vector<std::string> names;
    // One entry per reel, one number per strip position.
    std::vector<std::vector<int>> reels;
};

} // namespace slots_kelvo
