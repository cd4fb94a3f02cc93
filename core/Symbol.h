#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace slots_kelvo {

// One symbol of the current machine with its pay table. The reel model's
// symbol dictionary holds the symbols of the machine being played.
class Symbol : public engine::Ref {
public:
    // An autoreleased symbol with `name` and `table`.
    static Symbol* create(const std::string& name, const std::vector<int>& table);

    Symbol() = default;

    bool init(const std::string& name, const std::vector<int>& table);

    std::string getName() const { return name; }
    std::vector<int> getTable() const { return table; }
    // table[count - 2] for a run of `count` from 2 up to the table's size + 1;
    // 0 for any other count. Scatter and Bonus read free spins and bonus
    // scores the same way.
    int getScore(int count) const;
    // Symbols are never equal to one another, not even to themselves.
    bool equals(const Symbol* other) const;

    // Picks the symbol's animation on the reels.
    int level = 1;
    // Position of the symbol's entry in the machine configuration.
    int index = 0;
    std::string name;
    // table[k - 2] is the pay of a run of k.
    std::vector<int> table;
};

} // namespace slots_kelvo
