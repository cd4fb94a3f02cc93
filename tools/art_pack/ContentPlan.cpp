/*
 * Sorts the manifest's resources and the art derived from the machine designs into output folders,
 * giving each resource a subfolder and a preload list. planContent first makes one folder per
 * design with its symbol art, because the sections that follow look their machines up by tag. The
 * check for names made twice comes last, when manifest entries and symbol art are both in place.
 */
#include "ContentPlan.h"

#include <algorithm>
#include <set>

namespace art {

namespace {

// Cell size of the reel window on the phone layout.
constexpr int kSymbolWidth = 253;
constexpr int kSymbolHeight = 220;
// One second at the 24 frames a second of the armature export.
constexpr int kSymbolAnimationFrames = 24;

std::string subfolderFor(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::PICTURE:
    case ResourceKind::SHEET:
        return "image";
    case ResourceKind::BITMAP_FONT:
    case ResourceKind::TRUE_TYPE:
        return "fonts";
    case ResourceKind::ARMATURE:
    case ResourceKind::PARTICLE:
    case ResourceKind::EFFECT:
        return "effect";
    case ResourceKind::MUSIC:
        return "music";
    case ResourceKind::DATA:
        return "";
    }
    return "";
}

std::string listName(const Section& section, const std::string& folder) {
    switch (section.scope) {
    case Section::Scope::COMMON:
        return "common";
    case Section::Scope::PLAYCOM:
        return "playcom";
    case Section::Scope::MACHINES:
        return folder;
    }
    return folder;
}

// Without the preload flag the list name stays empty, whatever section the resource came from.
void place(ContentFolder& folder, const Resource& resource, const std::string& list) {
    folder.resources.push_back({resource, subfolderFor(resource.kind), resource.preload ? list : std::string()});
}

// Gives each symbol a picture, but each level only one animation, which its symbols share:
// ordinary symbols of levels 1, 1 and 2 yield "a01fx" and "a02fx". The set drops repeated levels
// and keeps them in rising order.
void addSymbolArt(ContentFolder& folder, const MachineDesign& design) {
    folder.symbols = design.symbols;
    std::set<int> levels;
    for (const MachineDesign::Symbol& symbol : design.symbols) {
        Resource picture;
        picture.name = symbolPictureName(symbol.name);
        picture.width = kSymbolWidth;
        picture.height = kSymbolHeight;
        picture.origin = design.tag + ".json";
        place(folder, picture, "");
        // Special symbols add no level, as they have armatures under their own names. A level that
        // only they use gets no animation here.
        if (!isSpecialSymbol(symbol.name)) {
            levels.insert(symbol.level);
        }
    }
    for (int level : levels) {
        Resource animation;
        animation.kind = ResourceKind::ARMATURE;
        animation.name = symbolAnimationName(level) + ".ExportJson";
        // One armature with one movement of the same name, played once.
        animation.armatures.push_back(
            {symbolAnimationName(level), {{symbolAnimationName(level), kSymbolAnimationFrames, false}}});
        animation.origin = design.tag + ".json";
        place(folder, animation, "");
    }
}

// Compares bare names, so two resources clash even when their subfolders differ. The message gives
// the origin of the second one.
bool checkUnique(const ContentFolder& folder, std::string& error) {
    std::set<std::string> names;
    for (const PlannedResource& planned : folder.resources) {
        if (!names.insert(planned.resource.name).second) {
            error = planned.resource.origin + ": " + planned.resource.name + " is made twice for " + folder.name;
            return false;
        }
    }
    return true;
}

} // namespace

std::string symbolPictureName(const std::string& symbol) {
    return "s_" + symbol + ".png";
}

// Level 3 gives "a03fx". ContentWriter.cpp recognises these exports by their "a0" and leaves their
// body empty, so the two must change together.
std::string symbolAnimationName(int level) {
    return "a0" + std::to_string(level) + "fx";
}

bool isSpecialSymbol(const std::string& symbol) {
    // Spelling and case must match the design: "wild" is not special here.
    static const std::set<std::string> special = {"Wild", "Wild2", "Wild3", "Scatter", "Bonus"};
    return special.count(symbol) > 0;
}

bool planContent(const Manifest& manifest, const std::vector<MachineDesign>& designs, ContentPlan& plan,
                 std::string& error) {
    plan.common.name = "common";
    std::vector<std::string> tags;
    for (const MachineDesign& design : designs) {
        tags.push_back(design.tag);
        plan.machines.push_back({design.tag, {}, {}});
        addSymbolArt(plan.machines.back(), design);
    }
    for (const Section& section : manifest.sections) {
        // [common] and [playcom] entries share the one common folder and differ in their preload
        // list.
        if (section.scope != Section::Scope::MACHINES) {
            for (const Resource& resource : section.resources) {
                place(plan.common, resource, listName(section, plan.common.name));
            }
            continue;
        }
        for (const std::string& tag : sectionMachines(section, tags)) {
            auto folder = std::find_if(plan.machines.begin(), plan.machines.end(),
                                       [&](const ContentFolder& machine) { return machine.name == tag; });
            if (folder == plan.machines.end()) {
                // A section has no origin of its own, so the message borrows that of its first
                // resource, if there is one.
                error = (section.resources.empty() ? std::string("a section") : section.resources.front().origin) +
                        ": no machine design for \"" + tag + "\"";
                return false;
            }
            for (const Resource& resource : section.resources) {
                place(*folder, resource, listName(section, tag));
            }
        }
    }
    if (!checkUnique(plan.common, error)) {
        return false;
    }
    // Stops at the first folder with a clash, so `error` speaks of that one.
    return std::all_of(plan.machines.begin(), plan.machines.end(),
                       [&](const ContentFolder& machine) { return checkUnique(machine, error); });
}

} // namespace art
