#pragma once

#include <cstdint>
#include <string>

namespace slots_kelvo {

class LiveRoomInfo;
class SlotTheme;

// A room tile's rules as plain functions of the room and its machine,
// apart from the widgets that show them.
namespace live_tile {

// Every tournament needs at least this level, whatever the machine's own.
constexpr uint32_t MIN_LEVEL = 5;

enum Status { MAINTENANCE = 0, OPEN = 1, BETWEEN = 2 };

// Which parts of a tile show.
struct Sections {
    bool details = false;    // prize pool, players and time left
    bool openSoon = false;   // the open-soon picture
    bool startsIn = false;   // the start countdown
    bool maintenance = false;
};
Sections sectionsFor(int32_t status, int32_t leftTimeToStart);

// A tile's button. `picture` null keeps the button and the room's playable
// flag as they were (statuses 3 and above 4).
struct Button {
    const char* picture = nullptr;
    bool levelShown = false;
    std::string level;
    float levelScale = 1;
    bool playable = false;
};
// `machine` is the room's machine in the catalogue, or null;
// `machineOpen` whether the lobby lets the player open it.
Button buttonFor(int32_t status, const SlotTheme* machine, uint32_t playerLevel, bool machineOpen);

// The start countdown's text: the whole seconds, then "s".
std::string startText(int32_t leftTimeToStartMs);

// One second of a room's countdowns. Time left that runs out, from
// whatever it was, sets the room between tournaments (status 2) and
// returns true; the start countdown stops at 0 and leaves the status to the
// server's next list.
bool stepCountdowns(LiveRoomInfo& room);

} // namespace live_tile

} // namespace slots_kelvo
