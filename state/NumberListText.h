#pragma once

#include <string>
#include <vector>

namespace slots_kelvo {

// The integers of a comma-separated list such as a reel string "3,0,2":
// each number may follow blanks; the reading ends at the end of the text or
// at the first place where no number starts (so "2 ,1" reads only 2).
// Numbers beyond the 32-bit range are clamped to it.
std::vector<int> readCountList(const std::string& text);

// The fields of a row of stops such as "3,,7": the pieces between commas,
// each read from its leading digits after blanks (a piece without digits
// reads 0, anything after the digits is ignored); a comma at the end adds
// no field. Values beyond the 32-bit range are clamped to it.
std::vector<int> readStopRow(const std::string& text);

} // namespace slots_kelvo
