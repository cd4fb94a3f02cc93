/*
 * Loads scripted reel stops and strips from a folder, in builds with KELVO_DEV_TOOLS defined, and
 * lets the player's level be set directly. loadTestRands reads two files for one test name, a text
 * with a row of stops per line and an XML document with one element per reel, then calls
 * checkScriptedSpins once both have been handled. The stops are replaced on each accepted call,
 * the strips only when their XML could be read.
 */
#ifdef KELVO_DEV_TOOLS

#include "state/SlotsController.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "state/Me.h"
#include "state/NumberListText.h"

#include <tinyxml2.h>

#include <cstdlib>

namespace slots_kelvo {

namespace {

const char* const kLogTag = "SlotsController";
const char* const kDefaultDevFolder = "/mnt/sdcard/";
// A shorter strips file cannot hold five reels; the stops then use the set in use.
constexpr size_t kShortestStripsFile = 10;

std::string devFolder() {
    const char* folder = std::getenv("KELVO_DEV_FOLDER");
    // An unset and an empty variable both lead to the default, so path has at least one character
    // when back() is called.
    std::string path = folder && *folder ? folder : kDefaultDevFolder;
    if (path.back() != '/') {
        path += '/';
    }
    return path;
}

} // namespace

// The name "big" reads "test.big" and "big_test_reel.xml". A refused name returns false before
// anything has changed; true means the name was accepted, not that strips were loaded.
bool SlotsController::loadTestRands(const std::string& name) {
    // The name is part of two file names and must not reach outside the folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos) {
        engine::log(kLogTag, "test name \"%s\" refused: it must be a plain file name", name.c_str());
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = devFolder();
    parseTestRand(files->getStringFromFile(folder + "test." + name));
    const std::string strips = files->getStringFromFile(folder + name + "_test_reel.xml");
    if (strips.size() >= kShortestStripsFile) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        document.Parse(strips.c_str(), strips.size());
        // Parse errors and a missing root both end up as null, so parseTestReelStrip, which clears
        // the strips first, is not reached.
        const tinyxml2::XMLElement* root = document.Error() ? nullptr : document.RootElement();
        if (root) {
            parseTestReelStrip(root->FirstChildElement());
        } else {
            engine::log(kLogTag, "\"%s_test_reel.xml\" is not an XML document: scripted strips unchanged",
                        name.c_str());
        }
    }
    checkScriptedSpins();
    return true;
}

void SlotsController::parseTestRand(const std::string& text) {
    scriptedStops.clear();
    if (text.size() <= 1) {
        return;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Files with CRLF line ends would otherwise pass a trailing '\r' to readStopRow.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A blank line still adds a row, so later rows keep their place; a final newline adds
        // none, because the loop ends there.
        scriptedStops.push_back(readStopRow(line));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
}

void SlotsController::parseTestReelStrip(const tinyxml2::XMLElement* reel) {
    scriptedStrips.clear();
    for (; reel; reel = reel->NextSiblingElement()) {
        scriptedStrips.push_back(getVectorString(reel->FirstChildElement(), std::string()));
    }
}

std::vector<std::string> SlotsController::getVectorString(const tinyxml2::XMLElement* element,
                                                          const std::string& /*key*/) {
    std::vector<std::string> texts;
    for (; element; element = element->NextSiblingElement()) {
        const char* text = element->GetText();
        // GetText() is null for an element without text. An empty string takes its place so that
        // the symbols after it do not shift.
        texts.emplace_back(text ? text : "");
    }
    return texts;
}

void SlotsController::setTestLevel(int level) {
    if (!playerRecord) {
        return;
    }
    playerRecord->xpLevel = level;
    updateReelStripIndex();
}

} // namespace slots_kelvo

#endif
