/*
 * Parses the line-based manifest that lists the resources to make. readManifestFolder passes its
 * text files in name order to readManifest, which feeds a Reader line by line; the Reader takes
 * each line as a section header, an entry or an indented detail. What a line belongs to follows
 * from the manifest built so far: an entry joins the last section, a detail the last entry. Line
 * order therefore carries meaning, and the first mistake stops the reading.
 */
#include "Manifest.h"

#include "FolderFiles.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace art {

namespace {

// A static inside the function is built at the first call and returns the same map each time, so
// entry() can compare the results of two calls.
const std::map<std::string, ResourceKind>& kindWords() {
    static const std::map<std::string, ResourceKind> words = {
        {"picture", ResourceKind::PICTURE}, {"sheet", ResourceKind::SHEET},
        {"font", ResourceKind::BITMAP_FONT}, {"truetype", ResourceKind::TRUE_TYPE},
        {"armature", ResourceKind::ARMATURE}, {"particle", ResourceKind::PARTICLE},
        {"effect", ResourceKind::EFFECT}, {"music", ResourceKind::MUSIC}, {"data", ResourceKind::DATA},
    };
    return words;
}

// Splits at any white space, so a name in the manifest cannot contain a space.
std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> out;
    for (std::string word; stream >> word;) {
        out.push_back(word);
    }
    return out;
}

bool readWholeNumber(const std::string& text, int& value) {
    // Six digits at most keep the value at 999999 or below, which stoi can always hold in an int.
    // Signs are refused, and `value` stays untouched on failure.
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit)) {
        return false;
    }
    value = std::stoi(text);
    return true;
}

// "253x220"; false when the word is no size.
bool readSize(const std::string& word, int& width, int& height) {
    const size_t cross = word.find('x');
    // May set the width before the height proves bad, as in "253xabc". Both callers then reject
    // the whole line, so the half-read size is not used.
    return cross != std::string::npos && readWholeNumber(word.substr(0, cross), width) &&
           readWholeNumber(word.substr(cross + 1), height) && width > 0 && height > 0;
}

// Holds a reference to the manifest, which must outlive it. `_where` is set anew for each line and
// goes into error messages and into the origin of resources.
class Reader {
public:
    Reader(const std::string& origin, Manifest& manifest) : _origin(origin), _manifest(manifest) {}

    bool line(const std::string& raw, int number) {
        _where = _origin + ":" + std::to_string(number);
        // A '#' starts a comment wherever it stands, even inside a word.
        const std::string text = raw.substr(0, raw.find('#'));
        const std::vector<std::string> items = words(text);
        if (items.empty()) {
            return true;
        }
        // Tested before the indentation, so an indented header still opens a section.
        if (items[0].front() == '[') {
            return section(text);
        }
        if (text.front() == ' ' || text.front() == '\t') {
            return detail(items);
        }
        return entry(items);
    }

    const std::string& error() const { return _error; }

private:
    bool fail(const std::string& what) {
        _error = _where + ": " + what;
        return false;
    }

    bool section(const std::string& text) {
        const size_t open = text.find('[');
        const size_t close = text.find(']');
        if (close == std::string::npos || close < open) {
            return fail("a section header needs its closing ]");
        }
        // "[machine A B]" gives the words machine, A and B. Text after the closing bracket is
        // ignored.
        const std::vector<std::string> items = words(text.substr(open + 1, close - open - 1));
        Section section;
        if (items.size() == 1 && items[0] == "common") {
            section.scope = Section::Scope::COMMON;
        } else if (items.size() == 1 && items[0] == "playcom") {
            section.scope = Section::Scope::PLAYCOM;
        } else if (items.size() == 1 && items[0] == "machines") {
            // The list of machines stays empty here, which sectionMachines takes to mean all of
            // them.
            section.scope = Section::Scope::MACHINES;
        } else if (items.size() > 1 && items[0] == "machine") {
            section.scope = Section::Scope::MACHINES;
            section.machines.assign(items.begin() + 1, items.end());
        } else {
            return fail("unknown section; use [common], [playcom], [machines] or [machine TAG...]");
        }
        _manifest.sections.push_back(std::move(section));
        return true;
    }

    bool entry(const std::vector<std::string>& items) {
        if (_manifest.sections.empty()) {
            return fail("an entry before any section");
        }
        auto kind = kindWords().find(items[0]);
        if (kind == kindWords().end()) {
            return fail("unknown kind \"" + items[0] + "\"");
        }
        if (items.size() < 2) {
            return fail(items[0] + " needs a file name");
        }
        Resource resource;
        resource.kind = kind->second;
        resource.name = items[1];
        resource.origin = _where;
        if (resource.kind == ResourceKind::ARMATURE) {
            // Starts with an armature named after the file, "wild" for "wild.ExportJson". Movement
            // lines can then follow directly, and armatures.back() in detail() has something to
            // return.
            resource.armatures.push_back({baseName(resource.name), {}});
        }
        for (size_t i = 2; i < items.size(); ++i) {
            if (!option(items[i], resource)) {
                return false;
            }
        }
        // Checked after the loop because options may stand in any order.
        if (resource.kind == ResourceKind::BITMAP_FONT && resource.fontSize == 0) {
            return fail("font " + resource.name + " needs size=");
        }
        if (resource.kind == ResourceKind::TRUE_TYPE && resource.source.empty()) {
            return fail("truetype " + resource.name + " needs from= naming the system font file");
        }
        // Added only once the whole line is accepted, so a rejected entry leaves no trace in the
        // manifest.
        _manifest.sections.back().resources.push_back(std::move(resource));
        return true;
    }

    // Tries the forms in turn. A known key with a bad value, such as "size=0" or "colour=red",
    // falls through to the last message.
    bool option(const std::string& word, Resource& resource) {
        if (word == "preload") {
            resource.preload = true;
            return true;
        }
        if (readSize(word, resource.width, resource.height)) {
            return true;
        }
        const size_t equals = word.find('=');
        if (equals == std::string::npos) {
            return fail("\"" + word + "\" is no size, key=value or preload");
        }
        const std::string key = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        if (key == "size" && readWholeNumber(value, resource.fontSize) && resource.fontSize > 0) {
            return true;
        }
        if (key == "colour" && value.size() == 6 && std::all_of(value.begin(), value.end(), ::isxdigit)) {
            resource.colour = value;
            return true;
        }
        if (key == "from" && !value.empty()) {
            resource.source = value;
            return true;
        }
        return fail("unusable option \"" + word + "\"");
    }

    bool detail(const std::vector<std::string>& items) {
        // Right after a new section header there is no entry yet, so an indented line is refused
        // there instead of joining the section before.
        if (_manifest.sections.empty() || _manifest.sections.back().resources.empty()) {
            return fail("an indented line belongs under an entry");
        }
        Resource& owner = _manifest.sections.back().resources.back();
        if (owner.kind == ResourceKind::SHEET && items[0] == "frame" && items.size() >= 2) {
            Resource frame;
            frame.name = items[1];
            frame.origin = _where;
            // The size may be left out; the frame then keeps the default size of a Resource.
            if (items.size() > 3 || (items.size() == 3 && !readSize(items[2], frame.width, frame.height))) {
                return fail("a frame is \"frame NAME [WxH]\"");
            }
            owner.frames.push_back(std::move(frame));
            return true;
        }
        if (owner.kind == ResourceKind::ARMATURE && items[0] == "armature" && items.size() == 2) {
            owner.armatures.push_back({items[1], {}});
            return true;
        }
        if (owner.kind == ResourceKind::ARMATURE && items[0] == "movement") {
            Movement movement;
            if (items.size() != 4 || !readWholeNumber(items[2], movement.frames) || movement.frames < 1 ||
                (items[3] != "once" && items[3] != "loop")) {
                return fail("a movement is \"movement NAME FRAMES once|loop\"");
            }
            movement.name = items[1];
            movement.loop = items[3] == "loop";
            // Movements go to the armature named last: those after "armature NAME" belong to NAME,
            // those before it to the one made from the file name.
            owner.armatures.back().movements.push_back(std::move(movement));
            return true;
        }
        return fail("\"" + items[0] + "\" does not belong under " + owner.name);
    }

    static std::string baseName(const std::string& file) { return file.substr(0, file.find('.')); }

    std::string _origin;
    Manifest& _manifest;
    std::string _where;
    std::string _error;
};

} // namespace

bool readManifest(const std::string& text, const std::string& origin, Manifest& manifest, std::string& error) {
    Reader reader(origin, manifest);
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines are counted too, from 1, so the numbers in messages match the
        // text file.
        if (!reader.line(line, ++number)) {
            error = reader.error();
            return false;
        }
    }
    return true;
}

bool readManifestFolder(const std::string& folder, Manifest& manifest, std::string& error) {
    std::vector<std::filesystem::path> files;
    if (!filesWithExtension(folder, ".txt", files, error)) {
        return false;
    }
    for (const auto& path : files) {
        std::string text;
        // Messages carry the bare file name, as in "common.txt:12: ...".
        if (!readText(path, text, error) || !readManifest(text, path.filename().string(), manifest, error)) {
            return false;
        }
    }
    return true;
}

std::string sheetTextureName(const Resource& sheet) {
    // "hud.plist" gets the texture "hud.png" unless "from=" names another. The cut is at the last
    // dot, while baseName cuts at the first.
    return sheet.source.empty() ? sheet.name.substr(0, sheet.name.rfind('.')) + ".png" : sheet.source;
}

std::vector<std::string> sectionMachines(const Section& section, const std::vector<std::string>& allMachines) {
    if (section.scope != Section::Scope::MACHINES) {
        return {};
    }
    // Named machines come back as written and unchecked; planContent reports a tag without a
    // design.
    return section.machines.empty() ? allMachines : section.machines;
}

} // namespace art
