/*
 * Keeps a strip set as indexes into one list of distinct names shared by its reels. The
 * constructor builds both, spells compares them with a named set, and writeNames and showWindow
 * translate numbers back. Both fields are public and the lookups are unchecked, so whoever
 * reorders the numbers must keep each a valid index into names.
 */
#include "state/NumberedReels.h"

#include "state/ReelDraw.h"

#include <algorithm>

namespace slots_kelvo {

NumberedReels::NumberedReels(const Reels& named) : reels(named.size()) {
    for (size_t reel = 0; reel < named.size(); ++reel) {
        std::vector<int>& numbers = reels[reel];
        numbers.reserve(named[reel].size());
        for (const std::string& name : named[reel]) {
            // Reels A,B,A and B,C give the names A,B,C and the numbers 0,1,0 and 1,2.
            int number = numberOf(name);
            if (number < 0) {
                number = static_cast<int>(names.size());
                names.push_back(name);
            }
            numbers.push_back(number);
        }
    }
}

bool NumberedReels::spells(const Reels& named) const {
    if (named.size() != reels.size()) {
        return false;
    }
    for (size_t reel = 0; reel < named.size(); ++reel) {
        const std::vector<int>& numbers = reels[reel];
        const std::vector<std::string>& strip = named[reel];
        // Equal lengths must be settled first, as the loop below indexes both lists by one
        // position.
        if (strip.size() != numbers.size()) {
            return false;
        }
        for (size_t position = 0; position < strip.size(); ++position) {
            if (strip[position] != names[static_cast<size_t>(numbers[position])]) {
                return false;
            }
        }
    }
    return true;
}

int NumberedReels::numberOf(const std::string& name) const {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void NumberedReels::writeNames(size_t reel, std::vector<std::string>& strip) const {
    const std::vector<int>& numbers = reels[reel];
    // The strip is not resized, so it must already hold at least as many entries as the reel has
    // numbers.
    for (size_t position = 0; position < numbers.size(); ++position) {
        strip[position] = names[static_cast<size_t>(numbers[position])];
    }
}

void NumberedReels::showWindow(size_t reel, int stop, std::vector<std::string>& cells) const {
    const std::vector<int>& numbers = reels[reel];
    // Positions wrap: a reel of three at stop 0 shows positions 2, 0 and 1.
    fillReelWindow(static_cast<int>(numbers.size()), stop, [&](size_t position) -> const std::string& {
        return names[static_cast<size_t>(numbers[position])];
    }, cells);
}

} // namespace slots_kelvo
