/*
 * Keeps each strip set twice, as names and as numbers, and rewrites the names on demand. `reorder`
 * marks a set as behind, and reads of names pass through `writeNames`, which skips unmarked sets.
 * The three vectors grow and clear together, so one index serves them all.
 */
#include "state/ReelStripSets.h"

#include <utility>

namespace slots_kelvo {

ReelStripSets& ReelStripSets::operator=(std::vector<Reels> sets) {
    clear();
    for (Reels& set : sets) {
        push_back(std::move(set));
    }
    return *this;
}

void ReelStripSets::push_back(Reels set) {
    // Must come before the move below, which empties `set`.
    numbered_.emplace_back(set);
    names_.push_back(std::move(set));
    namesBehind_.push_back(false);
}

void ReelStripSets::clear() {
    names_.clear();
    namesBehind_.clear();
    numbered_.clear();
}

const ReelStripSets::Reels& ReelStripSets::operator[](size_t set) const {
    writeNames(set);
    return names_[set];
}

const std::vector<ReelStripSets::Reels>& ReelStripSets::names() const {
    for (size_t set = 0; set < size(); ++set) {
        writeNames(set);
    }
    return names_;
}

NumberedReels& ReelStripSets::reorder(size_t set) {
    // Call this again for each reshuffle, since reading the names clears the mark.
    namesBehind_[set] = true;
    return numbered_[set];
}

void ReelStripSets::writeNames(size_t set) const {
    if (!namesBehind_[set]) {
        return;
    }
    Reels& reels = names_[set];
    for (size_t reel = 0; reel < reels.size(); ++reel) {
        numbered_[set].writeNames(reel, reels[reel]);
    }
    namesBehind_[set] = false;
}

} // namespace slots_kelvo
