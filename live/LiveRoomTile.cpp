/*
 * Decides what a room tile shows and whether it can be tapped, from plain values and without
 * touching widgets. Sections and button are worked out afresh on each call and nothing is kept
 * between calls. Only the countdown step writes to the room, and a status it changes feeds the
 * next choice of sections and button.
 */
#include "live/LiveRoomTile.h"

#include "core/Utils.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"

#include <algorithm>

namespace slots_kelvo {

namespace live_tile {

namespace {

constexpr int32_t kStepMs = 1000;
// Lock numbers from this level on show smaller, to fit the button.
constexpr uint32_t kSmallLevelFrom = 100;
constexpr float kSmallLevelScale = 0.8f;

} // namespace

Sections sectionsFor(int32_t status, int32_t leftTimeToStart) {
    Sections sections;
    sections.details = status == OPEN;
    sections.openSoon = status == BETWEEN && leftTimeToStart <= 0;
    sections.startsIn = status == BETWEEN && leftTimeToStart > 0;
    sections.maintenance = status == MAINTENANCE;
    return sections;
}

Button buttonFor(int32_t status, const SlotTheme* machine, uint32_t playerLevel, bool machineOpen) {
    Button button;
    if (status == 3 || status > 4) {
        return button;
    }
    if (status != OPEN || !machine) {
        button.picture = "ic_live_theme_dis.png";
        return button;
    }
    if (playerLevel < MIN_LEVEL || !machineOpen) {
        // The level the player needs: the tournaments' least, or the machine's own when higher.
        const uint32_t needed = std::max(MIN_LEVEL, static_cast<uint32_t>(machine->unlockLevel));
        button.picture = "ic_live_theme_lock.png";
        button.levelShown = true;
        button.level = Utils::to_string(needed);
        button.levelScale = needed < kSmallLevelFrom ? 1 : kSmallLevelScale;
        return button;
    }
    button.picture =
        machine->needDownload() || machine->needUpgrade() ? "ic_live_theme_dl.png" : "ic_live_theme_nor.png";
    // A machine still to be downloaded is playable too: the download is offered after the join.
    button.playable = true;
    return button;
}

std::string startText(int32_t leftTimeToStartMs) { return Utils::to_string(leftTimeToStartMs / 1000) + "s"; }

bool stepCountdowns(LiveRoomInfo& room) {
    bool ended = false;
    if (room.leftTimeToEnd > 0) {
        // Taking off no more than is left lands on exactly 0, which the test below needs: 2500
        // goes to 1500, 500, 0.
        room.leftTimeToEnd -= std::min(room.leftTimeToEnd, kStepMs);
        if (room.leftTimeToEnd == 0) {
            room.status = BETWEEN;
            ended = true;
        }
    }
    if (room.leftTimeToStart > 0) {
        room.leftTimeToStart -= std::min(room.leftTimeToStart, kStepMs);
    }
    return ended;
}

} // namespace live_tile

} // namespace slots_kelvo
