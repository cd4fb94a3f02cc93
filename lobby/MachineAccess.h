#pragma once

namespace slots_kelvo {

class SlotTheme;

// The catalogue's coming-soon entry "cs": a picture, not a machine.
bool isComingSoon(const SlotTheme& theme);

// The player's level is below the machine's unlock level (both compared as
// unsigned 32-bit numbers; no player record counts as level 0).
bool isLockedByLevel(const SlotTheme& theme);

// The machine is open to every player for a while yet.
bool isOpenToAllNow(const SlotTheme& theme);

// Whether the player may open `theme` from the lobby now: a machine (not
// the coming-soon entry "cs") that is open to all for a while yet, or that
// the player's level unlocks, or that the configuration's switch
// "all_theme_unlocked" opens. Without a player record only the open-to-all
// period and the switch count.
bool canOpenMachine(const SlotTheme& theme);

// The first machine of the catalogue, in catalogue order, that the player
// may open; null when there is none. Not retained for the caller.
SlotTheme* firstOpenMachine();

} // namespace slots_kelvo
