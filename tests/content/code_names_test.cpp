// The manifest against the names the screens' code asks for: a picture,
// sheet, font, armature export, particle file or sound named in the code of
// a screen folder must be made by the content, and so must every armature
// the code creates by name and every movement it plays by name. A new
// screen cannot forget its art.

#include "MachineDesign.h"
#include "Manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The folders of screens and games; those not built yet are skipped.
const char* const kScreenFolders[] = {"app", "play", "dialogs", "lobby", "friends", "live", "bonus"};

struct Names {
    std::set<std::string> files;
    std::set<std::string> armatures;
    std::set<std::string> movements;
};

// The texture file a sheet's frames are cut from, which code may name too.
std::string sheetTexture(const art::Resource& sheet) {
    if (!sheet.source.empty()) return sheet.source;
    return std::filesystem::path(sheet.name).replace_extension(".png").string();
}

// What the content makes: the manifest's entries, the textures its sheets
// name, and the symbol pictures the machine designs bring.
Names manifestNames() {
    art::Manifest manifest;
    std::string error;
    EXPECT_TRUE(art::readManifestFolder(KELVO_CONTENT_SOURCE_DIR "/manifest", manifest, error)) << error;
    Names names;
    for (const art::Section& section : manifest.sections) {
        for (const art::Resource& resource : section.resources) {
            names.files.insert(resource.name);
            if (resource.kind == art::ResourceKind::SHEET) names.files.insert(sheetTexture(resource));
            for (const art::Resource& frame : resource.frames) names.files.insert(frame.name);
            for (const art::ArmatureEntry& armature : resource.armatures) {
                names.armatures.insert(armature.name);
                for (const art::Movement& movement : armature.movements) names.movements.insert(movement.name);
            }
        }
    }
    std::vector<art::MachineDesign> designs;
    EXPECT_TRUE(art::readMachineDesigns(KELVO_CONTENT_SOURCE_DIR "/machines", designs, error)) << error;
    for (const art::MachineDesign& design : designs) {
        for (const auto& symbol : design.symbols) names.files.insert("s_" + symbol.name + ".png");
    }
    return names;
}

// Where in the code a name is asked for: "play/PlayScene.cpp:42".
using Uses = std::map<std::string, std::string>;

struct CodeUses {
    Uses files;
    Uses armatures;
    Uses movements;
};

// The name a call passes as a literal or as a constant of the file; empty
// for another expression.
std::string namedIn(const std::smatch& match, const std::map<std::string, std::string>& constants) {
    if (match[2].matched) return match[2];
    const auto found = constants.find(match[3]);
    return found == constants.end() ? std::string() : found->second;
}

void scanFile(const std::filesystem::path& path, CodeUses& uses) {
    static const std::regex fileName(R"re("([A-Za-z0-9_./-]+\.(png|jpg|plist|pvr\.ccz|ExportJson|fnt|ttf|mp3))")re");
    static const std::regex constant(R"re(\b(k[A-Za-z0-9]+)\s*=\s*"([A-Za-z0-9_]+)")re");
    // Armature::create(name) and the games' addArmature(parent, name, ...).
    static const std::regex armature(
        R"re((?:Armature::create\(|addArmature\([^,()]+,)\s*("([A-Za-z0-9_]+)"|(k[A-Za-z0-9]+))\s*[,)])re");
    static const std::regex movement(R"re(getAnimation\(\)->play\(\s*("([A-Za-z0-9_]+)"|(k[A-Za-z0-9]+))\s*[,)])re");
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string code = text.str();
    const std::string where = std::filesystem::relative(path, KELVO_SOURCE_DIR).string();
    std::map<std::string, std::string> constants;
    for (std::sregex_iterator it(code.begin(), code.end(), constant), end; it != end; ++it) {
        constants[(*it)[1]] = (*it)[2];
    }
    for (std::sregex_iterator it(code.begin(), code.end(), fileName), end; it != end; ++it) {
        uses.files.emplace((*it)[1], where);
    }
    for (std::sregex_iterator it(code.begin(), code.end(), armature), end; it != end; ++it) {
        const std::string name = namedIn(*it, constants);
        if (!name.empty()) uses.armatures.emplace(name, where);
    }
    for (std::sregex_iterator it(code.begin(), code.end(), movement), end; it != end; ++it) {
        const std::string name = namedIn(*it, constants);
        if (!name.empty()) uses.movements.emplace(name, where);
    }
}

TEST(ContentCodeNames, every_resource_the_screens_name_is_in_the_manifest) {
    const Names manifest = manifestNames();
    CodeUses uses;
    for (const char* folder : kScreenFolders) {
        const std::filesystem::path root = std::filesystem::path(KELVO_SOURCE_DIR) / folder;
        if (!std::filesystem::is_directory(root)) continue;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = item.path().extension().string();
            if (extension == ".cpp" || extension == ".h") scanFile(item.path(), uses);
        }
    }
    EXPECT_GT(uses.files.size(), 50u) << "the scan found too few names to be looking at the screens";
    for (const auto& [name, where] : uses.files) {
        EXPECT_TRUE(manifest.files.count(name)) << where << " asks for " << name << ", which no manifest entry makes";
    }
    for (const auto& [name, where] : uses.armatures) {
        EXPECT_TRUE(manifest.armatures.count(name)) << where << " creates the armature " << name
                                                    << ", which no armature export of the manifest holds";
    }
    for (const auto& [name, where] : uses.movements) {
        EXPECT_TRUE(manifest.movements.count(name)) << where << " plays the movement " << name
                                                    << ", which no armature of the manifest has";
    }
}

// The symbol pictures come from the designs: a design whose symbol the reels
// cannot show would be a machine of empty cells.
TEST(ContentCodeNames, every_design_has_the_symbols_the_spin_rules_put_on_the_reels) {
    std::vector<art::MachineDesign> designs;
    std::string error;
    ASSERT_TRUE(art::readMachineDesigns(KELVO_CONTENT_SOURCE_DIR "/machines", designs, error)) << error;
    EXPECT_EQ(designs.size(), 14u);
    for (const art::MachineDesign& design : designs) {
        std::set<std::string> symbols;
        for (const auto& symbol : design.symbols) symbols.insert(symbol.name);
        for (const char* needed : {"Wild", "Scatter", "Bonus", "Exp"}) {
            EXPECT_TRUE(symbols.count(needed)) << design.tag << " has no " << needed;
        }
        if (design.tag == "grich") {
            EXPECT_TRUE(symbols.count("Wild3")) << "grich's free spins put Wild3 on reel 2";
        }
    }
}

} // namespace
