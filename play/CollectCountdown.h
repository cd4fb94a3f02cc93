#pragma once

#include <cstdint>
#include <string>

namespace slots_kelvo {

// The key under which the last collect of the play screen's collect bonus
// is stored: the low 32 bits of the millisecond clock, as unsigned decimal text.
constexpr const char* LAST_PLAY_COLLECT_TIME_KEY = "KEY_LAST_PLAY_COLLECT_TIME";

// Milliseconds until the collect bonus is ready again, from the stored text,
// the low 32 bits of the clock now and the collect period: the period less
// the time since the collect (taken across the clock's 32-bit wrap), held
// between 0 and the period, so a clock that went back waits one period.
// 0 (ready) when nothing was collected ("0") or the text is no unsigned
// 32-bit decimal number.
int collectCountdownFrom(const std::string& stored, uint32_t now, int periodMs);

} // namespace slots_kelvo
