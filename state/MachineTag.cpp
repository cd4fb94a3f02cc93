/*
 * Judges a tag by its text alone, without touching the disk.
 */
#include "state/MachineTag.h"

namespace slots_kelvo {

bool isPlainMachineTag(const std::string& tag) {
    // Length 3 keeps the NUL in the searched set.
    return !tag.empty() && tag != "." && tag != ".." && tag.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace slots_kelvo
