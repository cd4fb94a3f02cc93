#pragma once

#include <string>
#include <vector>

namespace art {

// What the art of a machine takes from its design: its symbols in design
// order, each with the level that names its winning animation.
struct MachineDesign {
    struct Symbol {
        std::string name;
        int level = 0;
    };
    std::string tag;
    std::vector<Symbol> symbols;
};

// Reads every "<tag>.json" design of the folder, in tag order. On a
// mistake returns false and `error` names the file.
bool readMachineDesigns(const std::string& folder, std::vector<MachineDesign>& designs, std::string& error);

} // namespace art
