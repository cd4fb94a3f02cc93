/*
 * Makes the files of one planned resource. writeContentResource derives the theme from the
 * folder's name, so all resources of a machine share one look, and writeResource picks a writer by
 * kind. Pictures and armatures are first matched by name against the machine's symbols: a match
 * draws the symbol's own art, anything else a general picture. The functions here keep no state
 * between calls and pass failures back through `error`.
 */
#include "ContentWriter.h"

#include "ArmatureArt.h"
#include "FolderFiles.h"
#include "FontArt.h"
#include "OutputFiles.h"
#include "ParticleArt.h"
#include "PictureArt.h"
#include "PictureLook.h"
#include "ResourceTables.h"
#include "SheetArt.h"
#include "SoundArt.h"

#include <filesystem>

namespace art {

namespace {

const char* const kDefaultFontColour = "ffffff";

bool writeBytes(const std::string& path, const std::string& bytes, std::string& error) {
    if (writeFile(path, bytes)) return true;
    error = "cannot write " + path;
    return false;
}

// Index of the symbol in the machine's design, or -1.
int symbolIndex(const ContentFolder& folder, const std::string& symbol) {
    for (size_t i = 0; i < folder.symbols.size(); ++i) {
        if (folder.symbols[i].name == symbol) return static_cast<int>(i);
    }
    return -1;
}

// "s_Crab.png" names the symbol "Crab"; any other picture no symbol.
std::string pictureSymbol(const std::string& name) {
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    if (name.rfind("s_", 0) != 0) return {};
    // The length leaves out the two characters of "s_": in "s_Crab.png" the dot is at 6, so 4
    // characters are taken. Without a dot the rest of the name is taken.
    return name.substr(2, name.rfind('.') - 2);
}

// The armatures "wild", "wild2", "wild3", "scatter" and "bonus" animate the symbol of that name.
std::string armatureSymbol(const ContentFolder& folder, const std::string& armature) {
    for (const MachineDesign::Symbol& symbol : folder.symbols) {
        std::string lower = symbol.name;
        // tolower is undefined for negative values, which a plain char can have, hence the cast.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Being special is tested on the design's spelling. An armature "crab" therefore does not
        // match an ordinary symbol "Crab".
        if (lower == armature && isSpecialSymbol(symbol.name)) return symbol.name;
    }
    return {};
}

// The name alone is not enough for symbol art: "s_Crab.png" on a machine without that symbol gets
// index -1 and a general picture. Both ways take their size from lookFor.
bool writePicture(const ContentFolder& folder, const Resource& resource, const std::string& path,
                  const Theme& theme, std::string& error) {
    const std::string symbol = pictureSymbol(resource.name);
    const int index = symbolIndex(folder, symbol);
    const PictureLook look = lookFor(resource.name, resource.width, resource.height);
    cairo_surface_t* picture = index >= 0 ? drawSymbol(symbol, index, look.width, look.height, theme)
                                          : drawPicture(look, resource.name, theme);
    const bool written = writeBytes(path, pngBytes(picture), error);
    cairo_surface_destroy(picture);
    return written;
}

// Draws the frames, then writes plist and texture side by side. The surfaces belong to this
// function and are freed on success and failure alike.
bool writeSheetEntry(const Resource& sheet, const std::string& folderPath, const Theme& theme, std::string& error) {
    std::vector<SheetFrame> frames;
    for (const Resource& frame : sheet.frames) {
        frames.push_back({frame.name, drawPicture(lookFor(frame.name, frame.width, frame.height), frame.name, theme)});
    }
    const std::string texture = sheetTextureName(sheet);
    const bool written = writeSheet(frames, joinPath(folderPath, sheet.name), texture, joinPath(folderPath, texture),
                                    error);
    for (SheetFrame& frame : frames) cairo_surface_destroy(frame.picture);
    return written;
}

bool linkSystemFont(const Resource& font, const std::string& path, const WriterFolders& from, std::string& error) {
    const std::filesystem::path target = std::filesystem::path(from.systemFonts) / font.source;
    std::error_code failure;
    // Tested first because a symlink can be created to a missing target, and the fault would then
    // show only when the font is opened.
    if (!std::filesystem::is_regular_file(target, failure)) {
        error = font.origin + ": no system font " + target.string() + " (its package is missing)";
        return false;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failure);
    // create_symlink fails when the path exists, so a link from an earlier run has to go first.
    // Removing a missing file is no error.
    std::filesystem::remove(path, failure);
    std::filesystem::create_symlink(target, path, failure);
    // Each call above resets `failure`, so this tests the link alone. A folder that could not be
    // made still shows up, since the link then fails too.
    if (failure) {
        error = "cannot link " + path + ": " + failure.message();
        return false;
    }
    return true;
}

bool copyData(const Resource& data, const std::string& path, const WriterFolders& from, std::string& error) {
    // Without "from=" the file is looked up under its own output name.
    const std::string source = joinPath(from.data, data.source.empty() ? data.name : data.source);
    std::string bytes;
    if (!readText(source, bytes, error)) {
        // Puts the manifest line in front of readText's message, which knows only the path.
        error = data.origin + ": " + error;
        return false;
    }
    return writeBytes(path, bytes, error);
}

bool writeResource(const ContentFolder& folder, const PlannedResource& planned, const std::string& out,
                   const WriterFolders& from, const Theme& theme, std::string& error) {
    const Resource& resource = planned.resource;
    const std::string folderPath = joinPath(out, planned.subfolder);
    const std::string path = joinPath(folderPath, resource.name);
    switch (resource.kind) {
    case ResourceKind::PICTURE:
        return writePicture(folder, resource, path, theme, error);
    case ResourceKind::SHEET:
        // A sheet gets the folder instead of the path because it writes two files there.
        return writeSheetEntry(resource, folderPath, theme, error);
    case ResourceKind::BITMAP_FONT:
        return writeBitmapFont(path, resource.fontSize, resource.colour.empty() ? kDefaultFontColour : resource.colour,
                               error);
    case ResourceKind::TRUE_TYPE:
        return linkSystemFont(resource, path, from, error);
    case ResourceKind::ARMATURE: {
        // Needs at least one armature. The manifest reader and the content plan both add one when
        // they make such a resource. The first one decides the body for all armatures of the file.
        const std::string symbol = armatureSymbol(folder, resource.armatures.front().name);
        // On a machine with a "Wild" symbol, "wild.ExportJson" shows that symbol.
        // "a02fx.ExportJson" is a level animation and shows only its glow, and names that fit
        // neither case get a badge. The symbol and its index matter only to a SYMBOL body.
        const ArmatureBody body = !symbol.empty()                           ? ArmatureBody::SYMBOL
                                  : resource.name.rfind("a0", 0) == 0 ? ArmatureBody::NONE
                                                                          : ArmatureBody::BADGE;
        return writeArmature(resource, path, theme, body, symbol, symbolIndex(folder, symbol), error);
    }
    case ResourceKind::PARTICLE:
        return writeParticle(path, theme, error);
    case ResourceKind::EFFECT:
        return writeBytes(path, synthesiseEffect(resource.name), error);
    case ResourceKind::MUSIC:
        return writeBytes(path, synthesiseMusic(resource.name), error);
    case ResourceKind::DATA:
        return copyData(resource, path, from, error);
    }
    return true;
}

} // namespace

bool writeContentResource(const ContentFolder& folder, const PlannedResource& planned, const std::string& out,
                          const WriterFolders& from, std::string& error) {
    return writeResource(folder, planned, out, from, themeFor(folder.name), error);
}

} // namespace art
