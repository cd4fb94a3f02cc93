#pragma once

#include <string>
#include <vector>

namespace art {

// What a manifest entry asks art-pack to make.
enum class ResourceKind {
    PICTURE,     // a loose picture file
    SHEET,       // a sprite sheet: plist, its texture and the frames below it
    BITMAP_FONT, // a ".fnt" file with its page picture
    TRUE_TYPE,   // a font file name that resolves to a system font
    ARMATURE,    // an armature export with its movements and picture sheet
    PARTICLE,    // a particle system with its particle picture
    EFFECT,      // a short sound effect
    MUSIC,       // a looping piece of background music
    DATA,        // a data file copied from the content's data folder
};

struct Movement {
    std::string name;
    int frames = 0;
    bool loop = false;
};

struct ArmatureEntry {
    std::string name;
    std::vector<Movement> movements;
};

// One resource, by the file name the game asks for.
struct Resource {
    ResourceKind kind = ResourceKind::PICTURE;
    std::string name;
    // Pictures and frames: the size in pixels, 0 x 0 when the look decides.
    int width = 0;
    int height = 0;
    // Bitmap fonts: the glyph height in pixels and the fill colour (RRGGBB).
    int fontSize = 0;
    std::string colour;
    // True-type fonts: the system font file; data files: the file in the data folder.
    std::string source;
    // Sheets: their frames; a sheet's texture is its name with ".png", or `source` when given.
    std::vector<Resource> frames;
    // Armature exports: the armatures of the file, the first named after it.
    std::vector<ArmatureEntry> armatures;
    // Listed in "preloadres.json" under the section's list.
    bool preload = false;
    // Where the entry stands in the manifest, for messages.
    std::string origin;
};

// Where a section's resources go.
struct Section {
    enum class Scope {
        COMMON,   // the game's own resources ("common" list)
        PLAYCOM,  // the game's own resources every play screen loads ("playcom" list)
        MACHINES, // the named machines' packages (every machine when `machines` is empty)
    };
    Scope scope = Scope::COMMON;
    std::vector<std::string> machines;
    std::vector<Resource> resources;
};

struct Manifest {
    std::vector<Section> sections;
};

// Reads one manifest text into `manifest` (its sections are appended).
// `origin` names the text in messages. On a mistake returns false and
// `error` names the line and what is wrong.
//
// The text is line based; "#" starts a comment. "[common]", "[playcom]",
// "[machines]" and "[machine TAG...]" open a section. An entry is
//   KIND NAME [WxH] [key=value...] [preload]
// with KIND one of picture, sheet, font, truetype, armature, particle,
// effect, music, data. Indented lines add to the entry above them: a sheet
// takes "frame NAME [WxH]", an armature "movement NAME FRAMES once|loop"
// and "armature NAME" for a further armature of the same file. Keys:
// size= and colour= (fonts), from= (truetype, data; a sheet's texture file).
bool readManifest(const std::string& text, const std::string& origin, Manifest& manifest, std::string& error);

// Reads every ".txt" file of the folder, in name order.
bool readManifestFolder(const std::string& folder, Manifest& manifest, std::string& error);

// The texture file of a sheet entry: its from= file, else its name with ".png".
std::string sheetTextureName(const Resource& sheet);

// The machines a section reaches, given every machine's tag.
std::vector<std::string> sectionMachines(const Section& section, const std::vector<std::string>& allMachines);

} // namespace art
