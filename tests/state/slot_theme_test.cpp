/*
 * Exercises SlotTheme, the record of one slot machine: the installed and downloaded versions kept
 * per tag in the key-value store, the download and upgrade answers drawn from them, and the
 * references it holds on its room and gift. Creating a record reads its installed version from the
 * store, so a test has to store a value before it makes the record. Records from make() are
 * released with the fixture, while the tests that follow reference counts create and release their
 * own. Lookup by tag goes through the controller's themes list.
 */
#include "state/SlotTheme.h"

#include "state/Gift.h"
#include "state/LiveRoomInfo.h"
#include "state/MachineTag.h"
#include "state/SlotsController.h"

#include "ControllerFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::UserDefault;
using slots_kelvo::LiveRoomInfo;
using slots_kelvo::SlotTheme;

const char* const kCurrent = "current-version-code";
const char* const kDownloaded = "downloaded-version-code";

// Each test gets an empty key-value store of its own.
class SlotThemeTest : public ControllerFixture {
protected:
    // Reads the raw text behind a record's back. The default "absent" tells a key that was never
    // written from one that was cleared to "0".
    static std::string stored(const char* name, const std::string& tag) {
        return UserDefault::getInstance()->getStringForKey(SlotTheme::keyWithHash(name, tag), "absent");
    }
    static void store(const char* name, const std::string& tag, const std::string& text) {
        UserDefault::getInstance()->setStringForKey(SlotTheme::keyWithHash(name, tag), text);
    }
    // A record released at the end of the test.
    SlotTheme* make(const std::string& tag, float resVersion) {
        // The creation reference passes to the vector, whose Releaser gives it back. The server
        // version is set after creation, so it plays no part in what create reads from the store.
        SlotTheme* theme = SlotTheme::create(tag);
        theme->resVersion = resVersion;
        created.emplace_back(theme);
        return theme;
    }

    struct Releaser {
        void operator()(SlotTheme* theme) const { theme->release(); }
    };
    // These records are released when the fixture object is destroyed, which is after TearDown but
    // before the members of ControllerFixture go.
    std::vector<std::unique_ptr<SlotTheme, Releaser>> created;
};

TEST(SlotThemeKey, is_the_name_followed_by_the_unsigned_hash_of_the_tag) {
    struct Case {
        const char* tag;
        const char* key;
    };
    const Case cases[] = {
        {"abc", "current-version-code324500635"},
        {"vegas", "current-version-code4135498929"}, // above 2^31: never written with a sign
        {"", "current-version-code0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotTheme::keyWithHash(kCurrent, c.tag), c.key) << c.tag;
    }
    // The two tags have the same letters, so a hash that merely summed the characters would give
    // both machines one key.
    EXPECT_NE(SlotTheme::keyWithHash(kCurrent, "oz"), SlotTheme::keyWithHash(kCurrent, "zo"));
}

TEST_F(SlotThemeTest, create_hands_over_one_reference_outside_the_autorelease_pool) {
    SlotTheme* theme = make("oz", 0.0f);
    EXPECT_EQ(theme->getReferenceCount(), 1u);
    // Were the record in the pool as well, clearing the pool would take the single reference that
    // make() has promised to the vector.
    EXPECT_FALSE(pool.contains(theme));
    EXPECT_EQ(theme->tag, "oz");
    EXPECT_EQ(theme->index, -1);
    EXPECT_EQ(theme->getLiveRoom(), nullptr);
}

TEST_F(SlotThemeTest, installed_version_is_read_from_the_store_when_created) {
    struct Case {
        const char* storedText; // nullptr: never stored
        float installed;
    };
    // The leading number of the text counts and the rest is ignored: "3.25beta" gives 3.25, while
    // "new" has no leading number and gives 0. The row without stored text has to come first,
    // because the rows share one key and a later row would find the text of an earlier one.
    const Case cases[] = {{nullptr, 0.0f}, {"1.5", 1.5f}, {"2", 2.0f}, {"", 0.0f}, {"new", 0.0f}, {"3.25beta", 3.25f}};
    for (const Case& c : cases) {
        if (c.storedText) {
            store(kCurrent, "vegas", c.storedText);
        }
        EXPECT_FLOAT_EQ(make("vegas", 0.0f)->installedVersion, c.installed) << (c.storedText ? c.storedText : "none");
    }
}

TEST_F(SlotThemeTest, download_and_upgrade_questions) {
    struct Case {
        float installed;
        float res;
        bool download;
        bool upgrade;
    };
    // A download is needed when nothing is installed and the server has a version; an upgrade
    // whenever the server's version is the higher one. A first install, 0 against 1.5, therefore
    // answers yes to both questions.
    const Case cases[] = {
        {0.0f, 0.0f, false, false}, // nothing on the server
        {0.0f, 1.5f, true, true},
        {1.0f, 1.5f, false, true},
        {1.5f, 1.5f, false, false},
        {2.0f, 1.5f, false, false}, // newer than the server: no downgrade
    };
    for (const Case& c : cases) {
        SlotTheme* theme = make("oz", c.res);
        // Set by hand after creation, because create has just filled the field from the empty
        // store.
        theme->installedVersion = c.installed;
        EXPECT_EQ(theme->needDownload(), c.download) << c.installed << " " << c.res;
        EXPECT_EQ(theme->needUpgrade(), c.upgrade) << c.installed << " " << c.res;
    }
}

TEST_F(SlotThemeTest, installing_stores_the_version_with_six_significant_digits_and_never_downgrades) {
    SlotTheme* oz = make("oz", 1.5f);
    oz->updateCurrentResVersion();
    EXPECT_EQ(stored(kCurrent, "oz"), "1.5");
    // A second record of the same tag, made with no server version, can have got 1.5 from nowhere
    // but the store.
    EXPECT_FLOAT_EQ(make("oz", 0.0f)->installedVersion, 1.5f);

    SlotTheme* vegas = make("vegas", 2.0f);
    vegas->updateCurrentResVersion();
    EXPECT_EQ(stored(kCurrent, "vegas"), "2");

    // With the server back at 1.0, the update leaves both the field and the stored text at version
    // 2.
    vegas->resVersion = 1.0f;
    vegas->updateCurrentResVersion();
    EXPECT_FLOAT_EQ(vegas->installedVersion, 2.0f);
    EXPECT_EQ(stored(kCurrent, "vegas"), "2");
}

TEST_F(SlotThemeTest, clearing_the_installed_version_forgets_it_in_the_store_only) {
    SlotTheme* theme = make("candy", 3.1f);
    theme->updateCurrentResVersion();
    theme->clearCurrentResVersion();
    EXPECT_EQ(stored(kCurrent, "candy"), "0");
    // The record in memory keeps 3.1. A record created afterwards reads "0" and asks for a
    // download, so the clearing takes effect with the next record of the machine.
    EXPECT_FLOAT_EQ(theme->installedVersion, 3.1f);
    EXPECT_TRUE(make("candy", 3.1f)->needDownload());
}

TEST_F(SlotThemeTest, a_downloaded_archive_of_the_current_version_is_unpacked_without_a_new_download) {
    SlotTheme* theme = make("fruit", 1.2f);
    EXPECT_TRUE(theme->needGetZipFile());
    theme->saveZipFileVersion();
    EXPECT_EQ(stored(kDownloaded, "fruit"), "1.2");
    EXPECT_FALSE(theme->needGetZipFile());

    theme->resVersion = 1.3f; // the server moved on
    EXPECT_TRUE(theme->needGetZipFile());

    // Back to the version that was saved, for which no download was needed above, so the need
    // below can come from the clearing alone.
    theme->resVersion = 1.2f;
    theme->clearZipFileVersion();
    EXPECT_EQ(stored(kDownloaded, "fruit"), "0");
    EXPECT_TRUE(theme->needGetZipFile());
    // The other machine's keys are untouched.
    EXPECT_EQ(stored(kDownloaded, "oz"), "absent");
}

// The tags "cs" and "china" have no picture and give an empty name. They are compared whole, since
// "chinatown" does get one, and a long tag is not cut short.
TEST_F(SlotThemeTest, lobby_picture_name) {
    EXPECT_EQ(make("cs", 0.0f)->getKelvoBgStr(), "");
    EXPECT_EQ(make("china", 0.0f)->getKelvoBgStr(), "");
    EXPECT_EQ(make("oz", 0.0f)->getKelvoBgStr(), "ic_oz.png");
    EXPECT_EQ(make("chinatown", 0.0f)->getKelvoBgStr(), "ic_chinatown.png");
    EXPECT_EQ(make("a_machine_tag_of_thirty_chars", 0.0f)->getKelvoBgStr(), "ic_a_machine_tag_of_thirty_chars.png");
}

TEST_F(SlotThemeTest, the_phone_package_is_used_off_tablets) {
    SlotTheme* theme = make("oz", 1.0f);
    theme->setPackageUrl("http://cdn/oz.zip", "http://cdn/oz_hd.zip");
    EXPECT_EQ(theme->getPackageUrl(), "http://cdn/oz.zip");
    // The tablet address is kept even where the phone address is the one in use.
    EXPECT_EQ(theme->resHdUrl, "http://cdn/oz_hd.zip");
}

TEST_F(SlotThemeTest, the_machine_keeps_its_tournament_room_alive_until_the_link_changes) {
    LiveRoomInfo* first = new LiveRoomInfo();
    LiveRoomInfo* second = new LiveRoomInfo();
    // Not made through make(): the test releases this record itself, and a second release by the
    // fixture would touch a destroyed object.
    SlotTheme* theme = SlotTheme::create("oz");

    theme->setLiveRoom(first);
    theme->setLiveRoom(first); // setting the same room again takes no second reference
    EXPECT_EQ(first->getReferenceCount(), 2u);
    first->release(); // the tournament scene lets go of it
    EXPECT_EQ(theme->getLiveRoom()->getReferenceCount(), 1u);

    // The count of the second room from here: 1 from its creation, 2 with this retain, 3 while the
    // machine holds it, 2 after the null, 3 when set again and 2 once the machine is gone. The two
    // releases at the end bring it to zero.
    second->retain();
    theme->setLiveRoom(second); // drops (and here destroys) the first room
    EXPECT_EQ(second->getReferenceCount(), 3u);
    theme->setLiveRoom(nullptr);
    EXPECT_EQ(second->getReferenceCount(), 2u);

    theme->setLiveRoom(second);
    theme->release(); // a machine record that goes releases its room
    EXPECT_EQ(second->getReferenceCount(), 2u);
    second->release();
    second->release();
}

TEST_F(SlotThemeTest, the_catalogue_lookup_matches_whole_tags_and_takes_the_first) {
    // The longer tag is listed first, so a lookup by prefix would return it for "oz".
    SlotTheme* ozark = SlotTheme::create("ozark");
    SlotTheme* first = SlotTheme::create("oz");
    SlotTheme* second = SlotTheme::create("oz");
    for (SlotTheme* theme : {ozark, first, second}) {
        controller->themes.pushBack(theme); // each keeps its creation reference, as in the catalogue
    }
    EXPECT_EQ(controller->getThemeByTag("oz"), first);
    EXPECT_EQ(controller->getThemeByTag("ozark"), ozark);
    EXPECT_EQ(controller->getThemeByTag("oza"), nullptr);
    EXPECT_EQ(controller->getThemeByTag("o"), nullptr);
    EXPECT_EQ(controller->getThemeByTag(""), nullptr);
}

TEST_F(SlotThemeTest, a_tag_that_is_no_plain_name_is_no_machine_even_when_the_catalogue_lists_it) {
    struct Case {
        std::string tag;
        bool plain;
    };
    // "..." is an ordinary name, while "." and ".." are steps in a path. The last tag is built
    // with its length: from the bare literal the string would end at the zero character and become
    // the plain name "oz".
    const Case cases[] = {
        {"ocean", true},        {"oz_2", true},  {"...", true},        {"", false},
        {".", false},           {"..", false},   {"../oz", false},     {"oz/../../x", false},
        {"/etc", false},        {"a\\b", false}, {std::string("oz\0x", 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(slots_kelvo::isPlainMachineTag(c.tag), c.plain);
        // Refused tags are listed too, so a null answer comes from the check of the name and not
        // from a missing record.
        SlotTheme* listed = SlotTheme::create(c.tag);
        controller->themes.pushBack(listed); // keeps its creation reference, as in the catalogue
        EXPECT_EQ(controller->getThemeByTag(c.tag), c.plain ? listed : nullptr);
    }
}

TEST_F(SlotThemeTest, the_free_spin_gift_is_held_until_it_is_replaced_or_cleared) {
    SlotTheme* theme = SlotTheme::create("ocean");
    // The test owns this first reference, so a count of 2 below means that the machine holds the
    // gift exactly once.
    auto* gift = new slots_kelvo::Gift();
    theme->setFreeSpinGift(gift);
    EXPECT_EQ(gift->getReferenceCount(), 2u);
    theme->setFreeSpinGift(gift);
    EXPECT_EQ(gift->getReferenceCount(), 2u) << "the same gift again is held once";
    theme->setFreeSpinGift(nullptr);
    EXPECT_EQ(gift->getReferenceCount(), 1u);
    theme->setFreeSpinGift(gift);
    theme->release();
    EXPECT_EQ(gift->getReferenceCount(), 1u) << "a machine record that goes lets its gift go";
    gift->release();
}

} // namespace
