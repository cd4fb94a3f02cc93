#pragma once

#include <string>

namespace slots_kelvo {

// The animation a reel cell plays for its symbol.
struct SymbolAnimation {
    // The armature, its movement and (with ".ExportJson") its file.
    std::string armatureName;
    // The special symbols hide their cell while they play, whether or not
    // their animation could be shown.
    bool hidesCell = false;
    // The file's data is unloaded when the animation stops.
    bool unloadedAtStop = false;

    std::string fileName() const { return armatureName + ".ExportJson"; }
};

// The animation of `symbolName`: "Wild3", "Wild2", "Wild", "Scatter" and
// "Bonus" have their own; any other symbol plays "a0" + its level + "fx".
SymbolAnimation symbolAnimationFor(const std::string& symbolName, int symbolLevel);

} // namespace slots_kelvo
