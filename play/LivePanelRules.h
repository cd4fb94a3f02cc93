#pragma once

#include <cstdint>
#include <string>

namespace slots_kelvo {

// The live panel's rules as plain functions of the room's numbers, apart
// from the nodes that show them.
namespace live_panel {

// Below this much time left the countdown shows whole seconds and turns red.
constexpr int32_t LAST_SECONDS_MS = 11000;
// Below this share of the tournament left (in percent) the bar turns yellow.
constexpr int YELLOW_BELOW_PERCENT = 20;

// The countdown's text for `leftMs` left: hours, minutes and seconds from
// 11 s up, the whole seconds below, "0" once it has run out.
std::string countdownText(int64_t leftMs);
// The share of the tournament left, in whole percent of `durationMs`
// (0 to 100); 100, no time used, when the duration is unknown (0 or less).
int timeLeftPercent(int64_t leftMs, int32_t durationMs);
// The time bar's picture: red in the last 11 s, yellow below 20 % left.
const char* timeBarPicture(int64_t leftMs, int percentLeft);
// The collapsed strip's prize zone: the share of players who win a prize,
// in percent; empty (0) when the room has no players.
float prizeZonePercent(int32_t prizeRankEnd, int32_t playerNumber);
// Where on the strip a rank stands, 1 at the top and 0 at the bottom; a
// lone player stands at the top, and an empty room puts it at the bottom.
float rankHeight(int32_t rank, int32_t playerNumber);
// The rank badge of a row: the medals for ranks 1 to 3, the prize badge
// to the last prize rank, the zero badge for the player's own row without
// points, the plain badge otherwise.
const char* rankBadgePicture(int32_t rank, int32_t prizeRankEnd, bool ownWithoutPoints);
// Whether a row shows its rank number: not for the medals, nor for the
// player's own row without points.
bool rankNumberShown(int32_t rank, bool ownWithoutPoints);
// Whether the room information is due again: `intervalMs` or more since
// `lastMs` on the wrapping 32-bit millisecond clock, or a clock that went back.
bool refreshDue(int32_t nowMs, int32_t lastMs, int32_t intervalMs);
// A prize band's ranks: "#4" for one rank, "#4 to #10" for several.
std::string bandText(int32_t rankStart, int32_t rankEnd);
// The medal on a top player's card: second and third for ranks 2 and 3,
// the first for any other rank.
const char* topMedalPicture(int32_t rank);

} // namespace live_panel

} // namespace slots_kelvo
