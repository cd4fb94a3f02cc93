#pragma once

#include <string>
#include <vector>

namespace slots_kelvo {

// Every machine has five reels seen through a window of three rows.
constexpr int kReelCount = 5;
constexpr int kRowCount = 3;

// One machine's reel model as read from its configuration document, before
// it replaces the controller's. Plain values; the controller turns the
// symbol entries into its symbol dictionary. A key the document lacks reads
// as 0, false or empty.
struct MachineConfig {
    struct SymbolEntry {
        std::string name;
        // table[k - 2] pays a run of k.
        std::vector<int> table;
        int level = 0;
    };

    // In document order: the reel strings count positions in this order.
    std::vector<SymbolEntry> symbols;
    std::vector<std::vector<std::vector<std::string>>> reelStripSets;
    std::vector<int> reelStripLevels;
    std::vector<int> reelStripLines;
    std::vector<std::vector<int>> paylines;
    std::vector<std::string> lineColors;
    int maxLine = 0;
    bool fixLine = false;
    bool fixBet = false;
    int expBet = 0;
};

} // namespace slots_kelvo
