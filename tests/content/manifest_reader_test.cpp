/*
 * Feeds short manifest texts to the reader and checks the sections, resources and messages that
 * come back. Valid texts go through the helper readManifestText, while faulty ones call
 * art::readManifest directly, so that its false result and its error can be examined. Unindented
 * entries belong to the section above them, and indented lines belong to the entry above them.
 */
#include "Manifest.h"

#include "ManifestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using art::Manifest;
using art::ResourceKind;
using art::Section;

// The text mixes in a comment line, a trailing comment and a blank line, none of which may become
// an entry.
TEST(ManifestReader, entries_take_their_kind_size_options_and_section) {
    const Manifest manifest = readManifestText(
        "# the lobby\n"
        "[common]\n"
        "picture bg_lobby.jpg 1920x1080 preload   # full screen\n"
        "font ft_white.fnt size=40 colour=ffcc00\n"
        "truetype arial.ttf from=LiberationSans-Regular.ttf\n"
        "\n"
        "[machine ocean australia]\n"
        "effect bubble.mp3\n");
    ASSERT_EQ(manifest.sections.size(), 2u);
    const Section& common = manifest.sections[0];
    EXPECT_EQ(common.scope, Section::Scope::COMMON);
    ASSERT_EQ(common.resources.size(), 3u);
    EXPECT_EQ(common.resources[0].kind, ResourceKind::PICTURE);
    EXPECT_EQ(common.resources[0].name, "bg_lobby.jpg");
    EXPECT_EQ(common.resources[0].width, 1920);
    EXPECT_EQ(common.resources[0].height, 1080);
    EXPECT_TRUE(common.resources[0].preload);
    EXPECT_EQ(common.resources[1].fontSize, 40);
    EXPECT_EQ(common.resources[1].colour, "ffcc00");
    EXPECT_EQ(common.resources[2].source, "LiberationSans-Regular.ttf");
    EXPECT_EQ(common.resources[2].origin, "test.txt:5");
    const Section& machines = manifest.sections[1];
    EXPECT_EQ(machines.scope, Section::Scope::MACHINES);
    EXPECT_EQ(machines.machines, (std::vector<std::string>{"ocean", "australia"}));
    // A section that names its machines gives back those names whatever list is passed in:
    // australia stays although only ocean and oz are offered. An unknown machine is therefore not
    // filtered out here; planContent refuses it.
    EXPECT_EQ(art::sectionMachines(machines, {"ocean", "oz"}), (std::vector<std::string>{"ocean", "australia"}));
}

TEST(ManifestReader, indented_lines_give_sheet_frames_and_armature_movements) {
    const Manifest manifest = readManifestText(
        "[machines]\n"
        "sheet games.plist from=games.pvr.ccz\n"
        "  frame coin.png 80x80\n"
        "  frame star.png\n"
        "armature elves.ExportJson\n"
        "  movement edle 24 loop\n"
        "  movement casting 18 once\n"
        "  armature magiclight\n"
        "  movement magiclight 12 once\n");
    const Section& section = manifest.sections.at(0);
    // A bare [machines] names nobody, so it stands for the whole list passed in.
    EXPECT_TRUE(art::sectionMachines(section, {"oz", "vegas"}) == (std::vector<std::string>{"oz", "vegas"}));
    const art::Resource& sheet = section.resources.at(0);
    EXPECT_EQ(sheet.source, "games.pvr.ccz");
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frames[0].width, 80);
    EXPECT_EQ(sheet.frames[1].name, "star.png");
    const art::Resource& armature = section.resources.at(1);
    ASSERT_EQ(armature.armatures.size(), 2u);
    // The first armature takes its name from elves.ExportJson without the extension. The indented
    // "armature magiclight" line opens a second one, and movements after it go there.
    EXPECT_EQ(armature.armatures[0].name, "elves");
    ASSERT_EQ(armature.armatures[0].movements.size(), 2u);
    EXPECT_TRUE(armature.armatures[0].movements[0].loop);
    EXPECT_EQ(armature.armatures[0].movements[1].frames, 18);
    EXPECT_FALSE(armature.armatures[0].movements[1].loop);
    EXPECT_EQ(armature.armatures[1].name, "magiclight");
    EXPECT_EQ(armature.armatures[1].movements.at(0).name, "magiclight");
}

// Pairs a faulty text with a fragment of the expected message; a match anywhere in the error is
// enough, so the rest of the wording may change.
struct Mistake {
    const char* text;
    const char* says;
};

// Values are checked as well as form: a side of 0 in "0x40" and a movement of 0 frames are
// refused, and so is the three-digit colour fff, where ffcc00 is accepted above.
TEST(ManifestReader, a_mistake_names_its_line_and_what_is_wrong) {
    const Mistake mistakes[] = {
        {"picture lost.png\n", "test.txt:1: an entry before any section"},
        {"[common]\nsprite x.png\n", "test.txt:2: unknown kind \"sprite\""},
        {"[common]\npicture\n", "picture needs a file name"},
        {"[common]\npicture x.png 0x40\n", "\"0x40\" is no size"},
        {"[common]\npicture x.png big\n", "\"big\" is no size"},
        {"[common]\nfont f.fnt colour=fff\n", "unusable option \"colour=fff\""},
        {"[common]\nfont f.fnt\n", "font f.fnt needs size="},
        {"[common]\ntruetype arial.ttf\n", "needs from="},
        {"[everything]\n", "unknown section"},
        {"[common\n", "closing ]"},
        {"[common]\n  frame x.png\n", "an indented line belongs under an entry"},
        {"[common]\npicture x.png\n  frame y.png\n", "\"frame\" does not belong under x.png"},
        {"[common]\narmature a.ExportJson\n  movement a 24 forever\n", "movement NAME FRAMES once|loop"},
        {"[common]\narmature a.ExportJson\n  movement a 0 once\n", "movement NAME FRAMES once|loop"},
        {"[common]\nsheet s.plist\n  frame y.png 10x10 extra\n", "frame NAME [WxH]"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.text);
        Manifest manifest;
        std::string error;
        EXPECT_FALSE(art::readManifest(mistake.text, "test.txt", manifest, error));
        EXPECT_NE(error.find(mistake.says), std::string::npos) << error;
    }
}

} // namespace
