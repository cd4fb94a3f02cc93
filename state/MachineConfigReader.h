#pragma once

#include "state/MachineConfig.h"

#include <string>

namespace slots_kelvo {

// A machine configuration document read and checked: `config` is usable
// only when `error` is empty.
struct MachineConfigReading {
    bool ok() const { return error.empty(); }

    MachineConfig config;
    // What is wrong with the document, naming the key and entry.
    std::string error;
};

// Reads a machine's configuration document into a new model and checks what
// the spin relies on: five reels of equal, non-zero length in every strip
// set, enough strip sets for the level and line bounds, five rows 0 to 2 in
// every payline, at least "maxline" paylines and colours, "Scatter" and
// "Bonus" among the symbols, and values of the kinds the document's keys
// take. A machine may lack the wilds: the wild features then change no cell.
// Keys that are missing read as 0, false or empty. Touches nothing else.
MachineConfigReading readMachineConfig(const std::string& text);

} // namespace slots_kelvo
