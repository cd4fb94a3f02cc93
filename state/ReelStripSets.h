#pragma once

#include "state/NumberedReels.h"

#include <string>
#include <vector>

namespace slots_kelvo {

// A machine's strip sets: for each set, for each reel, the symbol name at
// each strip position. Each set is also kept as numbers, which the
// reshuffle moves; a reshuffled set writes its names again only when they
// are next read, so a spin that only draws never copies strings.
class ReelStripSets {
public:
    using Reels = std::vector<std::vector<std::string>>;

    ReelStripSets& operator=(std::vector<Reels> sets);
    void push_back(Reels set);
    void clear();

    size_t size() const { return numbered_.size(); }
    bool empty() const { return numbered_.empty(); }

    // The names of set `set`, in their current order.
    const Reels& operator[](size_t set) const;
    // Every set's names, in their current order.
    const std::vector<Reels>& names() const;

    // Set `set` as numbers, in its current order.
    const NumberedReels& numbered(size_t set) const { return numbered_[set]; }
    // Set `set` as numbers, for a reshuffle to reorder; its names follow
    // when next read.
    NumberedReels& reorder(size_t set);

    bool operator==(const ReelStripSets& other) const { return names() == other.names(); }
    bool operator!=(const ReelStripSets& other) const { return !(*this == other); }

private:
    void writeNames(size_t set) const;

    // Written on reading, once the numbers have moved.
    mutable std::vector<Reels> names_;
    mutable std::vector<bool> namesBehind_;
    std::vector<NumberedReels> numbered_;
};

} // namespace slots_kelvo
