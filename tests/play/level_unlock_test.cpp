/*
 * Checks which machine is announced when the player's level rises: the last catalogue entry above
 * the shown level and up to the new one, or none when that entry is "cs" or "china".
 */
#include "engine/base/Vector.h"
#include "play/LevelUnlock.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using slots_kelvo::SlotTheme;

struct UnlockCase {
    const char* name;
    std::vector<std::pair<const char*, int>> catalogue;
    unsigned int shownLevel;
    unsigned int newLevel;
    const char* unlocked;
};

TEST(LevelUnlockTest, the_last_machine_unlocked_by_the_new_level_is_announced) {
    // An excluded last entry does not fall back to an earlier one: "farm" at 13 qualifies beside
    // "cs" and "china", yet the result is null.
    const UnlockCase cases[] = {
        {"two at once: the later one", {{"oz", 5}, {"farm", 13}, {"fruit", 14}}, 12, 14, "fruit"},
        {"unlocked at the shown level already", {{"farm", 12}}, 12, 13, nullptr},
        {"beyond the new level", {{"farm", 15}}, 12, 14, nullptr},
        {"the last one is coming soon", {{"farm", 13}, {"cs", 14}}, 12, 14, nullptr},
        {"the last one is china", {{"farm", 13}, {"china", 13}}, 12, 13, nullptr},
        {"nothing in the catalogue", {}, 12, 13, nullptr},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Vector<SlotTheme*> catalogue;
        for (const auto& entry : c.catalogue) {
            SlotTheme* theme = SlotTheme::create(entry.first);
            theme->unlockLevel = entry.second;
            catalogue.pushBack(theme);
            // The theme is still read after this, so the catalogue's own reference has to keep it
            // alive.
            theme->release();
        }
        SlotTheme* unlocked = slots_kelvo::machineUnlockedBetween(catalogue, c.shownLevel, c.newLevel);
        EXPECT_EQ(unlocked ? unlocked->tag : std::string("none"), c.unlocked ? c.unlocked : "none");
    }
}

} // namespace
