#pragma once

#include "MachineDesign.h"
#include "Manifest.h"

#include <string>
#include <vector>

namespace art {

// A resource placed in an output folder.
struct PlannedResource {
    Resource resource;
    // Below the folder: "image", "fonts", "effect", "music", or "" for data files.
    std::string subfolder;
    // The "preloadres.json" list it joins ("common", "playcom" or a tag), or "".
    std::string preloadList;
};

// The game's own resources ("common") or one machine's package (its tag).
struct ContentFolder {
    std::string name;
    std::vector<PlannedResource> resources;
    // A machine's symbols, for the colours and shapes of their art.
    std::vector<MachineDesign::Symbol> symbols;
};

struct ContentPlan {
    ContentFolder common;
    std::vector<ContentFolder> machines;
};

// The picture of a symbol on the reels, and the name of the armature
// export that animates an ordinary symbol of that level.
std::string symbolPictureName(const std::string& symbol);
std::string symbolAnimationName(int level);
// True for the symbols that have armatures of their own ("Wild", "Scatter", ...).
bool isSpecialSymbol(const std::string& symbol);

// Places every manifest entry and, for each machine, its symbol pictures
// and the animations of its symbol levels. False, with `error`, when a
// folder would get two resources of one name or a section names a
// machine without a design.
bool planContent(const Manifest& manifest, const std::vector<MachineDesign>& designs, ContentPlan& plan,
                 std::string& error);

} // namespace art
