/*
 * Picks a symbol's animation from a small fixed table, or builds the name from the symbol's level
 * when the table has no entry.
 */
#include "play/SymbolAnimation.h"

#include <array>

namespace slots_kelvo {

namespace {

struct SpecialSymbol {
    const char* symbol;
    SymbolAnimation animation;
};

// "wild" is played on most spins, so its data stays loaded.
const std::array<SpecialSymbol, 5> kSpecialSymbols{{
    {"Wild3", {"wild3", true, true}},
    {"Wild2", {"wild2", true, true}},
    {"Wild", {"wild", true, false}},
    {"Scatter", {"scatter", true, true}},
    {"Bonus", {"bonus", true, true}},
}};

} // namespace

SymbolAnimation symbolAnimationFor(const std::string& symbolName, int symbolLevel) {
    for (const SpecialSymbol& special : kSpecialSymbols) {
        // The whole name must match, so "Wild" cannot catch "Wild3" whatever the table's order.
        if (symbolName == special.symbol) {
            return special.animation;
        }
    }
    return {"a0" + std::to_string(symbolLevel) + "fx", false, false};
}

} // namespace slots_kelvo
