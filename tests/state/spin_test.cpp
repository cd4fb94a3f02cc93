/*
 * Runs the controller's draws over small hand-made strips and checks the windows, counts, wild
 * features and wins. caclSpinResult works from stops given by the test, spin draws or takes
 * scripted stops, and spinCol draws one reel of an earlier result again. For each reel the window
 * shows the strip cell before the stop, the stop itself and the cell after it. reelStripSets holds
 * sets of strips, one strip per reel, and an index kept by the controller picks the set in use.
 * The random source is seeded in SetUp so that draws repeat from run to run, and the results go to
 * the fixture's pool through owned().
 */
#include "ChiSquare.h"
#include "SpinFixture.h"

#include "engine/base/Random.h"
#include "state/WildFeatures.h"

#include <algorithm>
#include <functional>
#include <map>

using slots_kelvo::SpinResult;
using slots_kelvo::ValueMap;

namespace {

using Strip = std::vector<std::string>;

// Builds a strip in blocks, in the order given: {{"Wild", 1}, {"A", 19}} is one Wild followed by
// nineteen A, 20 cells long.
Strip repeated(std::initializer_list<std::pair<const char*, int>> counts) {
    Strip strip;
    for (const auto& entry : counts) {
        strip.insert(strip.end(), static_cast<size_t>(entry.second), entry.first);
    }
    return strip;
}

// Position p of reel r holds "r:p", so a window shows exactly which positions it took.
Reels namedReels(int length) {
    // The reel number in each name also shows when a cell comes from the wrong strip.
    Reels reels(5);
    for (int reel = 0; reel < 5; ++reel) {
        for (int p = 0; p < length; ++p) {
            reels[static_cast<size_t>(reel)].push_back(std::to_string(reel) + ":" + std::to_string(p));
        }
    }
    return reels;
}

// The rule is checked reel by reel: a wild on one reel and a scatter on another are no conflict.
bool anyReelShowsWildWithScatterOrBonus(const Window& window) {
    return std::any_of(window.begin(), window.end(), slots_kelvo::showsWildWithScatterOrBonus);
}

class SpinTest : public SpinFixture {
protected:
    void SetUp() override {
        SpinFixture::SetUp();
        engine::useSeededRandom(4242);
        // The second number of a row is the one for three of a kind: three A pay 10, and three
        // Scatters give 5 free spins. Exp has an empty row and pays nothing.
        withSymbols({{"A", {0, 10, 50, 200}},
                     {"B", {0, 5, 20, 100}},
                     {"C", {0, 2, 10, 50}},
                     {"Exp", {}},
                     {"Wild", {0, 60, 100, 500}},
                     {"Bonus", {0, 1, 2, 3}},
                     {"Scatter", {0, 5, 10, 20}}});
        // A line names one row for each reel, row 0 being the cell before the stop: here the
        // middle, top and bottom rows.
        withLines({{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}});
    }
    void TearDown() override {
        // The random source is shared by the whole program, so the seeded one must not stay in
        // place for other tests.
        engine::useSystemRandom();
        SpinFixture::TearDown();
    }

    // The caller owns a result; the fixture's pool releases it.
    SpinResult* owned(SpinResult* result) {
        // A null result passes through unchanged, since spinCol can return one.
        if (result) {
            result->autorelease();
        }
        return result;
    }
};

TEST_F(SpinTest, the_window_shows_the_stop_and_its_neighbours_wrapping) {
    controller->reelStripSets = {namedReels(20)};
    // On strips of 20 cells, stop 0 shows positions 19, 0 and 1, and stop 19 shows 18, 19 and 0.
    // Stop 20 acts as 0 and stop -1 as 19; the remainder operator of C++ alone would leave -1
    // negative.
    SpinResult* result = owned(controller->caclSpinResult({0, 19, 5, 20, -1}, false, false));
    EXPECT_EQ(result->matrix, (Window{{"0:19", "0:0", "0:1"},
                                      {"1:18", "1:19", "1:0"},
                                      {"2:4", "2:5", "2:6"},
                                      {"3:19", "3:0", "3:1"},
                                      {"4:18", "4:19", "4:0"}}));
    // Stops outside the strip are shown modulo its length; the request is kept as given.
    EXPECT_EQ(result->stops, (std::vector<int>{0, 19, 5, 0, 19}));
    EXPECT_EQ(result->requestedStops, (std::vector<int>{0, 19, 5, 20, -1}));
}

TEST_F(SpinTest, scatter_and_experience_count_reels_on_the_window_as_drawn) {
    const Strip scatters = {"Scatter", "Scatter", "A", "B", "C", "A"};
    const Strip exps = {"Exp", "Exp", "A", "B", "C", "A"};
    controller->reelStripSets = {{scatters, scatters, exps, scatters, {"A", "B", "C", "Exp", "B", "C"}}};
    struct Case {
        bool wildSpell;
        int scatterCount;
        int freeSpins;
        int expCount;
    };
    // Stop 1 of a scatter reel shows two Scatters, which count once.
    const Case cases[] = {{false, 3, 5, 1}, {true, 2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wildSpell);
        // Reels 0 and 1 show Scatter Scatter A, reel 2 shows Exp Exp A, reel 3 shows A Scatter
        // Scatter and reel 4 shows B C A. That makes three scatter reels and one experience reel.
        // The spell turns reel 0 wild before the count, which leaves two scatter reels and no free
        // spins.
        SpinResult* result = owned(controller->caclSpinResult({1, 1, 1, 0, 5}, c.wildSpell, false));
        EXPECT_EQ(result->scatterCount, c.scatterCount);
        EXPECT_EQ(result->freeSpins, c.freeSpins);
        EXPECT_EQ(result->expCount, c.expCount);
        EXPECT_EQ(result->matrix[0][0], c.wildSpell ? "Wild" : "Scatter");
    }
}

TEST_F(SpinTest, experience_cells_turned_wild_by_the_magic_still_count) {
    withTag("fruit");
    const Strip exps(12, "Exp");
    controller->reelStripSets = {{exps, exps, exps, exps, exps}};
    controller->spinCount = 7;
    // The magic acts on the draw whose spin count equals this slot, so both are set to 7.
    controller->wildMagicSlot = 7;
    SpinResult* result = owned(controller->caclSpinResult({0, 0, 0, 0, 0}, false, false));
    EXPECT_EQ(result->magicWildCells.size(), 3u);
    // The strips hold nothing but Exp, so the three cells turned wild were Exp before; still all
    // five reels count.
    EXPECT_EQ(result->expCount, 5);
}

TEST_F(SpinTest, the_wild3_change_applies_to_reel_two_when_asked) {
    // The symbols from SetUp have no Wild3, so the machine is given one for this change.
    withSymbol("Wild3", {0, 60, 100, 500});
    const Strip wilds = {"Wild", "A", "B"};
    controller->reelStripSets = {{wilds, wilds, wilds, wilds, wilds}};
    SpinResult* result = owned(controller->caclSpinResult({1, 1, 1, 1, 1}, false, true));
    EXPECT_TRUE(result->wild3Changed);
    EXPECT_EQ(result->wild3Reel, 2);
    EXPECT_EQ(result->matrix[2], (Strip{"Wild3", "A", "B"}));
    // The same wild on a neighbouring reel stays a plain Wild.
    EXPECT_EQ(result->matrix[1], (Strip{"Wild", "A", "B"}));
}

TEST_F(SpinTest, the_wild_spell_applies_only_on_a_machine_with_a_wild) {
    const Strip first = {"Scatter", "Exp", "A"};
    const Strip plain = {"A", "B", "C"};
    controller->reelStripSets = {{first, plain, plain, plain, plain}};
    struct Case {
        bool machineHasWild;
        Strip reelZero;
        int scatterCount;
        int expCount;
    };
    const Case cases[] = {
        {true, {"Wild", "Wild", "Wild"}, 0, 0},
        // The drawn reel is shown and counted, as in a spin without the spell.
        {false, first, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machineHasWild ? "with a wild" : "without a wild");
        if (!c.machineHasWild) {
            // The symbol table is shared by both cases and the wild is not put back, so this case
            // has to come last.
            controller->symbols->removeObjectForKey("Wild");
        }
        EXPECT_EQ(controller->canUseWildSpell(), c.machineHasWild);
        SpinResult* result = owned(controller->caclSpinResult({1, 1, 1, 1, 1}, true, false));
        EXPECT_EQ(result->matrix[0], c.reelZero);
        EXPECT_EQ(result->scatterCount, c.scatterCount);
        EXPECT_EQ(result->expCount, c.expCount);
    }
}

// What changes the strip set in use (a new level, a line change) takes effect
// at the very next draw; a spin reply's level waits for the recompute the
// control bar makes once the spin's actions have stopped.
TEST_F(SpinTest, a_strip_set_change_reaches_the_next_draw) {
    // A cell named "s2:7" is position 7 of set 2, so its beginning tells which set a draw used.
    auto setNamed = [](int set) {
        Reels reels(5);
        for (auto& reel : reels) {
            for (int p = 0; p < 12; ++p) {
                reel.push_back("s" + std::to_string(set) + ":" + std::to_string(p));
            }
        }
        return reels;
    };
    controller->reelStripSets = {setNamed(0), setNamed(1), setNamed(2), setNamed(3)};
    // Sets: level below 6 or not, times up to 2 lines or more.
    controller->reelStripLevels = {5};
    // The two boundaries choose among four sets: a level above 5 adds 1 to the index and more than
    // two lines add 2. Level 6 on three lines gives set 3, and level 4 on two lines gives set 0.
    controller->reelStripLines = {2};
    controller->getConfig()->lineCount = 2;
    withPlayer(ValueMap{{"xpLevel", 3}});
    struct Step {
        const char* what;
        std::function<void()> change;
        int set;
    };
    // The steps build on one another, so their order matters. Level 6 from the spin reply still
    // draws on set 0 until updateReelStripIndex runs, whereas addLine, subLine and parseMe bring
    // the index up to date themselves.
    const Step steps[] = {
        {"opening at level 3 on 2 lines", [] {}, 0},
        {"a spin reply's level-up", [&] { controller->parseUploadSpinResultCallbackData(ValueMap{{"xpLevel", 6}}); }, 0},
        {"the recompute after the spin", [&] { controller->updateReelStripIndex(); }, 1},
        {"one line more", [&] { controller->addLine(); }, 3},
        {"one line less", [&] { controller->subLine(); }, 1},
        {"a player reply's level", [&] { controller->parseMe(ValueMap{{"xpLevel", 4}}); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const std::string mark = "s" + std::to_string(step.set) + ":";
        for (int draw = 0; draw < 3; ++draw) {
            SpinResult* result = owned(controller->spin(false, false));
            ASSERT_EQ(result->matrix.size(), 5u);
            for (const auto& reel : result->matrix) {
                for (const std::string& cell : reel) {
                    // rfind with position 0 looks at the start of the text alone, so a result of 0
                    // means that the cell begins with the mark.
                    EXPECT_EQ(cell.rfind(mark, 0), 0u) << cell;
                }
            }
            // The re-spin of a single reel has to draw on the same set as the full spin.
            SpinResult* respun = owned(controller->spinCol(result, 4));
            EXPECT_EQ(respun->matrix[4][1].rfind(mark, 0), 0u) << respun->matrix[4][1];
        }
        // Looking up a symbol by its position reads the set in use too, and not just the draws.
        EXPECT_EQ(controller->getSymbolStrByPos(0, 0).rfind(mark, 0), 0u);
    }
}

TEST_F(SpinTest, scripted_rows_serve_one_draw_each_then_the_draw_is_free) {
    controller->reelStripSets = {namedReels(30)};
    // This copy shows later whether the strips were shuffled: the scripted draws leave them as
    // they are, and the free draw reorders them.
    const Reels unshuffled = controller->reelStripSets[0];
    controller->scriptedStops = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {31, -1, 0, 0, 0}};
    SpinResult* first = owned(controller->spin(false, false));
    EXPECT_TRUE(controller->usingScriptedStops);
    EXPECT_EQ(first->stops, (std::vector<int>{1, 2, 3, 4, 5}));
    // A re-spin consumes a row too.
    SpinResult* respun = owned(controller->spinCol(first, 4));
    // A re-spin of reel 4 takes the last number of its row, 10, and ignores 6 to 9. The other
    // reels keep 1 to 4 from the first spin.
    EXPECT_EQ(respun->stops, (std::vector<int>{1, 2, 3, 4, 10}));
    // The re-spin also writes its new stop into the result it was given, so the original's
    // requested stops change.
    EXPECT_EQ(first->requestedStops[4], 10);
    // Scripted stops outside the strip are taken modulo its length.
    SpinResult* third = owned(controller->spin(false, false));
    // On strips of 30 cells, 31 becomes 1 and -1 becomes 29.
    EXPECT_EQ(third->stops, (std::vector<int>{1, 29, 0, 0, 0}));
    EXPECT_EQ(controller->reelStripSets[0], unshuffled);
    // Two spins and one re-spin: a re-spin counts as a spin.
    EXPECT_EQ(controller->spinCount, 3);

    // The three rows are used up, so this draw is a free one.
    owned(controller->spin(false, false));
    EXPECT_FALSE(controller->usingScriptedStops);
    EXPECT_NE(controller->reelStripSets[0], unshuffled);
    EXPECT_EQ(controller->spinCount, 4);
}

TEST_F(SpinTest, scripted_strips_are_drawn_on_while_scripted_stops_apply) {
    controller->reelStripSets = {namedReels(30)};
    controller->scriptedStrips = Reels(5, Strip{"A", "B", "C"});
    controller->scriptedStops = {{0, 1, 2}};  // shorter than the reels: the rest are drawn
    SpinResult* result = owned(controller->spin(false, false));
    ASSERT_EQ(result->matrix.size(), 5u);
    // Stop 0 on A B C shows the last cell, the first and the second; stop 2 below shows B, C and
    // then the first cell again.
    EXPECT_EQ(result->matrix[0], (Strip{"C", "A", "B"}));
    EXPECT_EQ(result->matrix[2], (Strip{"B", "C", "A"}));
    // The two stops missing from the row are drawn below 3 as well, so they come from the scripted
    // strips and not from those of 30 cells.
    for (int stop : result->stops) {
        EXPECT_LT(stop, 3);
    }
}

TEST_F(SpinTest, a_re_spin_draws_one_reel_without_the_spin_s_wild_features) {
    // The strips make wild features easy to trace: reel 0 holds no Wild, so one shown there can
    // only come from the spell, and reel 2 holds nothing but C, so the Wild3 change finds nothing
    // to turn.
    controller->reelStripSets = {{repeated({{"A", 10}, {"Exp", 10}}), repeated({{"B", 20}}), repeated({{"C", 20}}),
                                  repeated({{"Wild", 1}, {"A", 19}}), repeated({{"B", 20}})}};
    SpinResult* first = owned(controller->spin(true, true));
    EXPECT_EQ(first->matrix[0], (Strip{"Wild", "Wild", "Wild"}));
    const Window before = first->matrix;
    // Copied before the re-spin, because spinCol changes the requested stops of the result it is
    // given.
    const std::vector<int> stopsBefore = first->requestedStops;

    SpinResult* respun = owned(controller->spinCol(first, 0));
    ASSERT_NE(respun, first);
    EXPECT_EQ(first->requestedStops[0], respun->stops[0]);
    EXPECT_EQ(std::vector<int>(respun->stops.begin() + 1, respun->stops.end()),
              std::vector<int>(stopsBefore.begin() + 1, stopsBefore.end()));
    // The spell had covered reel 0 with wilds; after the re-spin the reel shows what its strip
    // holds.
    for (const std::string& cell : respun->matrix[0]) {
        EXPECT_TRUE(cell == "A" || cell == "Exp") << cell;
    }
    EXPECT_EQ(respun->expCount, std::count(respun->matrix[0].begin(), respun->matrix[0].end(), "Exp"));
    EXPECT_FALSE(respun->wild3Changed);
    for (size_t reel = 1; reel < 5; ++reel) {
        // Reel 2 showed no wild for the Wild3 change, so every other reel is as drawn before.
        EXPECT_EQ(respun->matrix[reel], before[reel]);
    }
    EXPECT_EQ(controller->spinCount, 2);

    // A reel the result lacks is not drawn.
    const std::vector<int> kept = respun->requestedStops;
    // The reels are numbered 0 to 4, so 5 names none of them and the requested stops stay as they
    // were.
    SpinResult* same = owned(controller->spinCol(respun, 5));
    EXPECT_EQ(same->requestedStops, kept);
    EXPECT_EQ(same->expCount, 0);
    // No result in gives no result out, without a draw.
    EXPECT_EQ(controller->spinCol(nullptr, 0), nullptr);
}

TEST_F(SpinTest, vegas_never_shows_a_wild_beside_a_scatter_or_bonus) {
    withTag("vegas");
    Reels reels;
    for (int reel = 0; reel < 5; ++reel) {
        reels.push_back(repeated({{"A", 14}, {"B", 10}, {"C", 8}, {"Wild", 3}, {"Bonus", 3}, {"Scatter", 2}}));
    }
    controller->reelStripSets = {reels};
    // The 300 spins check 1500 reel windows. If these 40 cells were mixed evenly and drawn without
    // the rule, about one window in nineteen would hold a wild beside a scatter or bonus, some 80
    // in this run, so a missing rule would hardly go unseen.
    for (int spin = 0; spin < 300; ++spin) {
        SpinResult* result = owned(controller->spin(false, false));
        ASSERT_FALSE(anyReelShowsWildWithScatterOrBonus(result->matrix)) << "spin " << spin;
    }
}

TEST_F(SpinTest, vegas_with_a_reel_that_always_shows_wild_and_scatter_still_ends) {
    withTag("vegas");
    // Exp pays nothing, so no line pays and no reel expands.
    const Strip plain = repeated({{"Exp", 20}});
    // Wild and Scatter alternate around the whole strip, also across its end, so every window of
    // three shows both. A search that went on until the window was clear would never end.
    Strip hopeless;
    for (int i = 0; i < 10; ++i) {
        hopeless.push_back("Wild");
        hopeless.push_back("Scatter");
    }
    // Only stop 21 of this one is clear (A A A around it); random redraws rarely land there.
    Strip oneClear = hopeless;
    oneClear.insert(oneClear.end(), {"A", "A", "A"});
    controller->reelStripSets = {{plain, hopeless, plain, oneClear, plain}};
    SpinResult* result = owned(controller->caclSpinResult({0, 0, 0, 0, 0}, false, false));
    // No stop can clear this reel, so the search gives up and the reel is shown with the conflict.
    EXPECT_TRUE(slots_kelvo::showsWildWithScatterOrBonus(result->matrix[1]));
    EXPECT_FALSE(slots_kelvo::showsWildWithScatterOrBonus(result->matrix[3]));
    EXPECT_EQ(result->matrix[3], (Strip{"A", "A", "A"}));
}

TEST_F(SpinTest, vegas_with_the_wild_spell_scores_its_expanded_window_once) {
    withTag("vegas");
    const Strip as = repeated({{"A", 20}});
    // The spell makes reel 0 wild and reel 3 holds B alone, so each of the three lines runs Wild A
    // A and stops after three cells.
    controller->reelStripSets = {{as, as, as, repeated({{"B", 20}}), as}};
    SpinResult* result = owned(controller->caclSpinResult({0, 0, 0, 0, 0}, true, false));
    EXPECT_EQ(result->wildInLineReels, std::vector<int>{0});
    // Row 1 is the middle row, the first of the three lines.
    EXPECT_EQ(result->wildInLineRows, std::vector<int>{1});
    // Scored again over the expanded window, not added to the first scoring.
    SpinResult* once = owned(new SpinResult());
    once->matrix = result->matrix;
    controller->getScoredLines(once);
    EXPECT_EQ(result->scoredLines.size(), once->scoredLines.size());
    EXPECT_EQ(result->totalWin, once->totalWin);
    EXPECT_EQ(result->totalWin, 3 * 10 * 10);  // Wild A A pays as A x3 on each of the three lines
}

TEST_F(SpinTest, a_machine_breaking_the_reel_invariants_spins_without_reading_outside) {
    struct Case {
        const char* what;
        Reels sets;
    };
    const Case cases[] = {
        {"no machine", {}},
        {"unequal reels", {{Strip(30, "A"), Strip(3, "B"), Strip(1, "C"), {}, Strip(30, "A")}}},
        {"three reels", {{Strip(30, "A"), Strip(30, "A"), Strip(30, "A")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->reelStripSets.clear();
        // The empty case leaves the controller with no strip set at all, instead of one set
        // without reels.
        if (!c.sets.empty()) {
            controller->reelStripSets.push_back(c.sets);
        }
        SpinResult* result = owned(controller->spin(false, false));
        ASSERT_NE(result, nullptr);
        // The window has as many reels as the machine has strips: none, five or three here. Even
        // without a machine the result is an object and not null.
        EXPECT_EQ(result->matrix.size(), c.sets.size());
        // Reel 1 is missing in the first case, and the re-spin has to cope with that. Nothing is
        // asserted here: getting through the call is the check.
        owned(controller->spinCol(result, 1));
    }
}

TEST_F(SpinTest, visible_cells_follow_the_strip_s_symbol_frequencies) {
    // The counts add up to 40 cells, the divisor used for the expected numbers below.
    const std::vector<std::pair<const char*, int>> mix = {
        {"A", 12}, {"B", 9}, {"C", 7}, {"Exp", 5}, {"Wild", 3}, {"Bonus", 2}, {"Scatter", 2}};
    Strip strip;
    for (const auto& entry : mix) {
        strip.insert(strip.end(), static_cast<size_t>(entry.second), entry.first);
    }
    controller->reelStripSets = {Reels(5, strip)};
    const int spins = 4000;
    std::vector<std::map<std::string, double>> seen(5);
    for (int spin = 0; spin < spins; ++spin) {
        SpinResult* result = owned(controller->spin(false, false));
        for (size_t reel = 0; reel < 5; ++reel) {
            // Just the middle cell is counted. The three cells of a window are neighbours drawn
            // together, and the chi-square test needs independent observations.
            seen[reel][result->matrix[reel][1]] += 1.0;
        }
    }
    // The reels are judged one by one, so a skew on one of them is not evened out by the others.
    for (size_t reel = 0; reel < 5; ++reel) {
        std::vector<double> observed;
        std::vector<double> expected;
        for (const auto& entry : mix) {
            observed.push_back(seen[reel][entry.first]);
            // An A fills 12 of 40 cells, so 4000 spins should show it 1200 times, and a Scatter
            // with 2 cells 200 times.
            expected.push_back(spins * entry.second / 40.0);
        }
        // Seven symbols give six degrees of freedom, because the counts of a reel must add up to
        // the number of spins.
        EXPECT_LT(chiSquare(observed, expected), looseChiSquareBound(static_cast<int>(mix.size()) - 1))
            << "reel " << reel;
    }
}

} // namespace
