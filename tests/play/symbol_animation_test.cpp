/*
 * Checks which animation file a symbol and its level map to, and whether that animation hides the
 * cell and is unloaded when it stops.
 */
#include "play/SymbolAnimation.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolAnimation, special_symbols_hide_their_cell_and_all_but_wild_unload_at_stop) {
    struct Case {
        const char* symbol;
        int level;
        const char* file;
        bool hides, unloads;
    };
    // A special symbol's file carries no level number; the others are numbered by level, so "A" at
    // 2 gives a02fx. Matching heeds case: "wild" at 3 gets a03fx.
    const Case cases[] = {
        {"Wild3", 5, "wild3.ExportJson", true, true},   {"Wild2", 5, "wild2.ExportJson", true, true},
        {"Wild", 5, "wild.ExportJson", true, false},    {"Scatter", 5, "scatter.ExportJson", true, true},
        {"Bonus", 5, "bonus.ExportJson", true, true},   {"A", 2, "a02fx.ExportJson", false, false},
        {"Q", 1, "a01fx.ExportJson", false, false},     {"Exp", 1, "a01fx.ExportJson", false, false},
        {"wild", 3, "a03fx.ExportJson", false, false},
    };
    for (const Case& c : cases) {
        const slots_kelvo::SymbolAnimation animation = slots_kelvo::symbolAnimationFor(c.symbol, c.level);
        EXPECT_EQ(animation.fileName(), c.file) << c.symbol;
        EXPECT_EQ(animation.hidesCell, c.hides) << c.symbol;
        EXPECT_EQ(animation.unloadedAtStop, c.unloads) << c.symbol;
    }
}

} // namespace
