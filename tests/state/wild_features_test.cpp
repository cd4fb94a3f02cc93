/*
 * Runs the controller's wild features one at a time on hand-built windows and checks the cells
 * they change and the marks they leave in the SpinResult. A window holds five reels of three
 * cells, so window[reel][row] and the flat number reel * 3 + row name the same cell. The machine
 * tag decides whether wild magic and the expansion on paying lines apply; wildMagicSlot and
 * spinCount decide when wild magic fires. The expansion works from scored lines, so getScoredLines
 * runs before wildInLine.
 */
#include "SpinFixture.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <functional>
#include <set>

using slots_kelvo::SpinResult;

namespace {

class WildFeaturesTest : public SpinFixture {
protected:
    void SetUp() override {
        SpinFixture::SetUp();
        engine::useSeededRandom(99);
        // B scores zero at every length, so a run of B never pays; the test of paying lines counts
        // on that.
        withSymbols({{"A", {0, 10, 50, 200}},
                     {"B", {0, 0, 0, 0}},
                     {"Wild", {0, 60, 100, 500}},
                     {"Wild3", {0, 60, 100, 500}},
                     {"Bonus", {0, 1, 2, 3}},
                     {"Scatter", {0, 5, 10, 20}}});
    }
    void TearDown() override {
        engine::useSystemRandom();
        SpinFixture::TearDown();
    }
};

const Window kPlain(5, {"A", "B", "A"});

TEST_F(WildFeaturesTest, wild3_change_turns_every_wild_of_the_reel) {
    struct Case {
        std::vector<std::string> reel;
        std::vector<std::string> after;
        bool changed;
    };
    // Wild and Wild2 both become Wild3. A reel that already shows Wild3 reports true although no
    // cell changes, and a reel without wilds reports false.
    const Case cases[] = {
        {{"Wild", "A", "Wild2"}, {"Wild3", "A", "Wild3"}, true},
        {{"Wild3", "A", "B"}, {"Wild3", "A", "B"}, true},
        {{"A", "Bonus", "Scatter"}, {"A", "Bonus", "Scatter"}, false},
    };
    for (const Case& c : cases) {
        Window window = kPlain;
        window[2] = c.reel;
        EXPECT_EQ(controller->wild3Change(window, 2), c.changed);
        EXPECT_EQ(window[2], c.after);
        EXPECT_EQ(window[1], kPlain[1]);
    }
    Window window = kPlain;
    // The window has reels 0 to 4, so an index of 7 has to be turned down before it is used to
    // reach a reel.
    EXPECT_FALSE(controller->wild3Change(window, 7));
}

TEST_F(WildFeaturesTest, wild_spell_fills_reel_zero_only) {
    Window window = kPlain;
    window[0] = {"Scatter", "Bonus", "A"};
    controller->wildSpell(newResult(), window);
    EXPECT_EQ(window[0], (std::vector<std::string>{"Wild", "Wild", "Wild"}));
    EXPECT_EQ(window[1], kPlain[1]);
}

TEST_F(WildFeaturesTest, a_machine_without_the_wild_a_feature_shows_changes_no_cell) {
    struct Case {
        const char* feature;
        const char* missing;
        std::function<void(SpinResult*, Window&)> apply;
    };
    const Case cases[] = {
        {"wild spell", "Wild", [this](SpinResult* r, Window& w) { controller->wildSpell(r, w); }},
        {"wild magic", "Wild",
         [this](SpinResult* r, Window& w) {
             withTag("fruit");
             controller->wildMagicSlot = 3;
             // 13 modulo 10 is 3, the slot, so wild magic is due here and only the removed Wild
             // symbol holds it back.
             controller->spinCount = 13;
             controller->wildMagic(r, w);
         }},
        {"random wild", "Wild", [this](SpinResult* r, Window& w) { controller->randomWild(r, w); }},
        {"wild3 change", "Wild3",
         [this](SpinResult* r, Window& w) { r->wild3Changed = controller->wild3Change(w, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        controller->symbols->removeObjectForKey(c.missing);
        Window window = kPlain;
        // These wilds give the wild3 change something to turn. Without the Wild3 symbol they must
        // stay, or the window would show a name with no symbol behind it.
        window[2] = {"Wild", "A", "Wild"};
        const Window before = window;
        SpinResult* result = newResult();
        c.apply(result, window);
        EXPECT_EQ(window, before);
        EXPECT_TRUE(result->magicWildCells.empty());
        EXPECT_EQ(result->wildMagicCount, 0);
        EXPECT_FALSE(result->wild3Changed);
        withSymbol(c.missing, {0, 60, 100, 500});
    }
}

TEST_F(WildFeaturesTest, wild_magic_fires_at_the_drawn_slot_of_each_run_of_ten) {
    withTag("fruit");
    Window window = kPlain;
    window[1] = {"Scatter", "Bonus", "Scatter"};
    // The first draw after loading never fires; it draws the slot.
    controller->spinCount = 0;
    SpinResult* first = newResult();
    controller->wildMagic(first, window);
    EXPECT_TRUE(first->magicWildCells.empty());
    EXPECT_GE(controller->wildMagicSlot, 0);
    EXPECT_LT(controller->wildMagicSlot, 10);

    controller->wildMagicSlot = 4;
    for (int draw = 1; draw < 10; ++draw) {
        SCOPED_TRACE(draw);
        controller->spinCount = draw;
        // Each draw gets its own copy, so the wilds placed at draw 4 don't reach the comparisons
        // of draws 5 to 9.
        Window magic = window;
        SpinResult* result = newResult();
        controller->wildMagic(result, magic);
        if (draw != 4) {
            EXPECT_TRUE(result->magicWildCells.empty());
            EXPECT_EQ(magic, window);
            continue;
        }
        EXPECT_EQ(result->wildMagicCount, 1);
        ASSERT_EQ(result->magicWildCells.size(), 3u);
        EXPECT_EQ(std::set<int>(result->magicWildCells.begin(), result->magicWildCells.end()).size(), 3u);
        for (int cell : result->magicWildCells) {
            EXPECT_NE(cell / 3, 1) << "reel 1 holds only Scatter and Bonus";
            EXPECT_EQ(magic[cell / 3][cell % 3], "Wild");
        }
    }
    // Firing doesn't use up the slot: it holds for the rest of the run.
    EXPECT_EQ(controller->wildMagicSlot, 4);

    // A slot of 0 fires at the first draw of the next run, which then draws a new slot.
    controller->wildMagicSlot = 0;
    // 10 modulo 10 is 0, so this draw both fires and begins a run. The old slot has to be compared
    // before a new one replaces it, or the match on 0 could be lost.
    controller->spinCount = 10;
    Window magic = window;
    SpinResult* next = newResult();
    controller->wildMagic(next, magic);
    EXPECT_EQ(next->magicWildCells.size(), 3u);
}

TEST_F(WildFeaturesTest, wild_magic_belongs_to_fruit_and_forest) {
    const char* tags[] = {"fruit", "forest", "vegas", ""};
    for (const char* tag : tags) {
        withTag(tag);
        const bool magic = std::string(tag) == "fruit" || std::string(tag) == "forest";
        controller->wildMagicSlot = 3;
        // Slot 3 and spinCount 13 make the draw due in each pass, so only the tag decides.
        controller->spinCount = 13;
        Window window = kPlain;
        SpinResult* result = newResult();
        controller->wildMagic(result, window);
        EXPECT_EQ(result->magicWildCells.size(), magic ? 3u : 0u) << tag;
        EXPECT_EQ(window != kPlain, magic) << tag;
    }
}

TEST_F(WildFeaturesTest, wild_magic_takes_what_cells_are_left_and_ends_when_none_are) {
    withTag("forest");
    struct Case {
        int freeCells;
        size_t wilds;
        int events;
    };
    // 12 Scatter or Bonus cells leave exactly three; with fewer the draw must still end.
    const Case cases[] = {{3, 3, 1}, {1, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeCells);
        Window window(5, {"Scatter", "Bonus", "Scatter"});
        std::set<int> freeCells;
        // Frees cells from the end: for 3 they are 14, 13 and 12, the whole of reel 4; for 1 it is
        // cell 14 alone, reel 4 and row 2.
        for (int cell = 14; cell > 14 - c.freeCells; --cell) {
            window[cell / 3][cell % 3] = "A";
            freeCells.insert(cell);
        }
        controller->wildMagicSlot = 0;
        controller->spinCount = 20;
        SpinResult* result = newResult();
        controller->wildMagic(result, window);
        EXPECT_EQ(result->magicWildCells.size(), c.wilds);
        // An event counts once whether it places 3 wilds or 1, and doesn't count when no cell
        // could be taken.
        EXPECT_EQ(result->wildMagicCount, c.events);
        for (int cell : result->magicWildCells) {
            EXPECT_EQ(freeCells.count(cell), 1u) << cell;
            EXPECT_EQ(window[cell / 3][cell % 3], "Wild");
        }
    }
}

TEST_F(WildFeaturesTest, plain_wild_with_scatter_or_bonus_marks_a_reel_for_the_redraw) {
    Window window = {{"Wild", "Scatter", "A"}, {"Wild2", "Scatter", "A"}, {"A", "Bonus", "Wild"},
                     {"Wild", "A", "A"},       {"Scatter", "Bonus", "A"}};
    // Starting with 9 shows that reels are appended and earlier entries kept. Reel 0 qualifies by
    // Scatter and reel 2 by Bonus; reel 1 has only Wild2, reel 3 a wild without either, and reel 4
    // no wild.
    std::vector<int> reels = {9};
    controller->checkWildInLine(window, reels);
    EXPECT_EQ(reels, (std::vector<int>{9, 0, 2}));
}

TEST_F(WildFeaturesTest, vegas_expands_the_reels_of_wilds_on_paying_lines) {
    withTag("vegas");
    withLines({{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}});
    // Middle: Wild A A A B pays as A x4. Top: A Wild A B B pays as A x3.
    // Bottom: Wild on reel 3 lies outside any paying run.
    const Window window = {{"A", "Wild", "B"}, {"Wild", "A", "B"}, {"A", "A", "B"}, {"B", "A", "Wild"},
                           {"B", "B", "A"}};
    SpinResult* result = newResult(window);
    controller->getScoredLines(result);
    ASSERT_TRUE(controller->wildInLine(result));
    // The two vectors run in parallel, in the order of the lines: the middle line has its wild at
    // reel 0, row 1, the top line at reel 1, row 0.
    EXPECT_EQ(result->wildInLineReels, (std::vector<int>{0, 1}));
    EXPECT_EQ(result->wildInLineRows, (std::vector<int>{1, 0}));
    EXPECT_EQ(result->matrix[0], (std::vector<std::string>{"Wild", "Wild", "Wild"}));
    EXPECT_EQ(result->matrix[1], (std::vector<std::string>{"Wild", "Wild", "Wild"}));
    EXPECT_EQ(result->matrix[3], window[3]);

    // The same window elsewhere, or without a wild in a paying run, expands nothing.
    withTag("fruit");
    SpinResult* fruit = newResult(window);
    controller->getScoredLines(fruit);
    // Window and lines are the same as before, so the tag is what keeps the reels from expanding.
    EXPECT_FALSE(controller->wildInLine(fruit));
    EXPECT_EQ(fruit->matrix, window);
    withTag("vegas");
    // Bottom: B B B B Wild pays nothing, so its wild expands nothing.
    SpinResult* noWild = newResult({{"A", "A", "B"}, {"A", "A", "B"}, {"A", "A", "B"}, {"A", "A", "B"}, {"A", "A", "Wild"}});
    // The top and middle lines pay with five A each but hold no wild, so a paying line alone is
    // not enough.
    controller->getScoredLines(noWild);
    EXPECT_FALSE(controller->wildInLine(noWild));
}

} // namespace
