/*
 * Runs isContainedEntryName over a table of entry names and checks which ones stay inside the
 * folder. A ".." counts only as a whole path part, so "a..b" passes while "image/..", which would
 * resolve to the folder itself, is refused.
 */
#include "app/PackageEntryName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slots_kelvo::isContainedEntryName;

TEST(PackageEntryName, only_names_that_stay_inside_the_folder_are_accepted) {
    struct Case {
        std::string name;
        bool contained;
    };
    // The last name is built with its length, 13, because a plain literal would end at the NUL and
    // leave only "a". The climb after the NUL has to be seen too.
    const Case cases[] = {
        {"config.json", true},
        {"image/a.png", true},
        {"image/", true},
        {"a..b/..c/d..", true},
        {"./a", true},
        {"", false},
        {"/etc/passwd", false},
        {"/", false},
        {"..", false},
        {"../evil", false},
        {"image/../../evil", false},
        {"image/..", false},
        {"image/../", false},
        {std::string("a\0/../../evil", 13), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isContainedEntryName(c.name), c.contained) << '"' << c.name << '"';
    }
}

} // namespace
