// The out-of-coins, spell-gift, rate-us, social-connect and free-coin
// dialogs: where their pictures and buttons stand, what each button posts,
// and the keys the rate-us dialog stores.
#include "DialogTest.h"

#include "app/platform/UmengClient.h"
#include "dialogs/FacebookTipDlg.h"
#include "dialogs/FreeCoinDlg.h"
#include "dialogs/OutofCoinDlg.h"
#include "dialogs/RateDlg.h"
#include "dialogs/ThemeGiftDlg.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/TempFolder.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using namespace slots_kelvo;

// The spell gift's panel on the 1920 x 1080 screen: 800 x 600, centred 100
// below the middle, so its origin is at (560, 140).
const engine::Size kGiftBoard(800, 600);
const Vec2 kGiftPanelOrigin(960 - 400, 540 - 100 - 300);

// The tap and key helpers are public because the Action functions below stand outside the class
// and reach the dialog through a pointer to the test. The fixture gives the settings and the
// armature file a temporary folder and collects posted messages and analytics events as plain
// strings.
class SmallDialogsTest : public DialogTest {
public:
    // What the cases do to a dialog.
    void tapBackground(Vec2 at) { tapOnBackground(at); }
    // Takes screen coordinates, for the spell gift, whose panel does not stand on the common
    // dialog background.
    void tapScreen(Vec2 at) { input.tap(at.x, at.y); }
    void pressBack() { input.pressBack(); }

protected:
    void SetUp() override {
        // Dropped before the writable path changes, so that no settings object made for an earlier
        // folder serves this test.
        engine::UserDefault::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(folder.path());
        files->addSearchPath(folder.path(), true);
        DialogTest::SetUp();
        for (const char* button : {"bt_get_coins_nor.png", "bt_get_coins_hl.png", "bt_getit_nor.png",
                                   "bt_getit_hl.png", "bt_rate_us_nor.png", "bt_rate_us_hl.png",
                                   "bt_fb_connect_nor.png", "bt_fb_connect_hl.png", "bt_play_as_guest_nor.png",
                                   "bt_play_as_guest_hl.png"}) {
            addPicture(button, kButton);
        }
        for (const char* picture : {"ic_out_of_coins.png", "ic_rate_us.png", "ic_fb_connect_benefits.png",
                                    "ic_fb_connect_launch.png", "ic_freecoins_load_fail.png"}) {
            addPicture(picture, {500, 200});
        }
        addPicture("spellgiftboard_OZ.png", kGiftBoard);
        // Written into the folder that was put on the search paths above, under the name the
        // dialog asks for. The one armature has a single box that moves by 8 in 24 frames; at 24
        // frames a second, that makes a loop of one second.
        std::ofstream(folder.path() + ThemeGiftDlg::ARMATURE_FILE)
            << R"({"frameRate": 24, "armatures": [{"name": "spellgift", "bones": [{"name": "box"}]}],
            "animations": [{"armature": "spellgift", "movements": [{"name": "spellgift", "duration": 24,
            "loop": true, "bones": [{"bone": "box", "frames": [{"index": 0, "x": 0}, {"index": 24, "x": 8}]}]}]}]})";
        for (const char* name : {"MSG_SHOW_COINSHOP", "MSG_SHOW_SPELLGIFT_GUIDE", "MSG_LOGIN", "MSG_LOAD_ADS"}) {
            watchWithText(name);
        }
        // The observer holds a pointer to this test, so TearDown has to unset it before the test
        // object goes away. An event "rate_us" with the label "show" is kept as "rate_us show".
        UmengClient::setObserver([this](const std::string& id, const std::string& label) {
            analytics.push_back(id + " " + label);
        });
    }
    // The observers that point into this object go first. The armature and settings singletons are
    // destroyed only after the base fixture is torn down, so they are still there while it takes
    // its own things apart.
    void TearDown() override {
        UmengClient::setObserver({});
        engine::NotificationCenter::getInstance()->removeAllObservers(&textWatcher);
        DialogTest::TearDown();
        engine::ArmatureDataManager::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath("");
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    // Writes each posting of `name` into `calls`, with its text object.
    void watchWithText(const char* name) {
        // The watcher's address is the target of these observers, which lets TearDown remove them
        // with one call.
        engine::NotificationCenter::getInstance()->addObserver(
            &textWatcher,
            [this, name](const engine::NotificationPayload& payload) {
                // A posting with the text "outofcoin" is kept as "MSG_SHOW_COINSHOP outofcoin",
                // one without text as the bare name.
                calls.push_back(std::string(name) + (payload.isText() ? " " + payload.asText() : ""));
            },
            name);
    }
    static engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }

    TempFolder folder;
    std::vector<std::string> analytics;

private:
    struct TextWatcher : engine::Ref {};
    TextWatcher textWatcher;
};

// A way of closing a dialog, or of trying to.
using Action = std::function<void(SmallDialogsTest*)>;
// The point is copied into the function, so an Action can be kept in a table and run later.
Action tapAt(Vec2 onBackground) {
    return [onBackground](SmallDialogsTest* test) { test->tapBackground(onBackground); };
}
Action tapOnScreen(Vec2 at) {
    return [at](SmallDialogsTest* test) { test->tapScreen(at); };
}
const Action kBackKey = [](SmallDialogsTest* test) { test->pressBack(); };
// The close button at the background's top-right corner.
const Action kCloseButton = tapAt({1190, 790});

// Each row shows a dialog, does one thing to it and compares the complete list of messages, so an
// extra posting fails as surely as a missing one. The start-sequence tip posts MSG_LOAD_ADS in
// each of its four rows, the requested tip in neither of its two.
TEST_F(SmallDialogsTest, each_button_closes_its_dialog_and_posts_only_what_it_stands_for) {
    struct Case {
        const char* name;
        // A function rather than a dialog, so that each dialog is built in its own round and not
        // while the table is filled.
        std::function<DialogLayer*()> create;
        Action act;
        std::vector<std::string> posted;
        bool closed;
    };
    const auto outOfCoins = [] { return OutofCoinDlg::create(); };
    const auto spellGift = [] { return ThemeGiftDlg::create(); };
    const auto rateUs = [] { return RateDlg::create(); };
    const auto requestedTip = [] { return FacebookTipDlg::create(true); };
    const auto startTip = [] { return FacebookTipDlg::create(false); };
    const auto freeCoins = [] { return FreeCoinDlg::create("ic_freecoins_load_fail.png"); };
    // The spell gift's button is at (370, 280) on its panel; with the panel's origin at (560, 140)
    // the tap lands at (930, 420) on the screen.
    const Case cases[] = {
        {"out of coins: get coins", outOfCoins, tapAt({600, 254}), {"MSG_SHOW_COINSHOP outofcoin"}, true},
        {"out of coins: close button", outOfCoins, kCloseButton, {}, true},
        {"out of coins: back key", outOfCoins, kBackKey, {}, true},
        {"spell gift: get it", spellGift, tapOnScreen(kGiftPanelOrigin + Vec2(400 - 30, 280)),
         {"MSG_SHOW_SPELLGIFT_GUIDE"}, true},
        {"spell gift: back key", spellGift, kBackKey, {}, false},
        {"spell gift: where the close button would be", spellGift, kCloseButton, {}, false},
        {"rate us: rate", rateUs, tapAt({600, 160}), {}, true},
        {"rate us: close button", rateUs, kCloseButton, {}, true},
        {"requested social tip: connect", requestedTip, tapAt({600, 125}), {"MSG_LOGIN"}, true},
        {"requested social tip: back key", requestedTip, kBackKey, {}, true},
        {"start-sequence social tip: connect", startTip, tapAt({600, 250}), {"MSG_LOGIN", "MSG_LOAD_ADS"}, true},
        {"start-sequence social tip: play as guest", startTip, tapAt({600, 105}), {"MSG_LOAD_ADS"}, true},
        {"start-sequence social tip: close button", startTip, kCloseButton, {"MSG_LOAD_ADS"}, true},
        {"start-sequence social tip: back key", startTip, kBackKey, {"MSG_LOAD_ADS"}, true},
        {"free coins: ok", freeCoins, tapAt({600, 180}), {}, true},
        {"free coins: back key", freeCoins, kBackKey, {}, true},
    };
    for (const Case& c : cases) {
        DialogLayer* dialog = show(c.create());
        ASSERT_NE(dialog, nullptr) << c.name;
        // Emptied after the dialog is shown, so postings from its opening do not count.
        calls.clear();
        c.act(this);
        EXPECT_EQ(calls, c.posted) << c.name;
        EXPECT_EQ(inScene(dialog), !c.closed) << c.name;
        // Two of the spell gift's rows leave their dialog open; it is taken away here so that it
        // cannot get in the way of the next row.
        if (inScene(dialog)) {
            dialog->exit(true);
        }
        input.stepFrames(1);
    }
}

// Position and anchor are checked together because neither fixes the place alone: the rate-us
// button stands with its bottom edge on (600, 100), while the get-coins button is centred on (600,
// 254).
TEST_F(SmallDialogsTest, the_pictures_and_buttons_stand_where_their_dialogs_place_them) {
    struct Placed {
        const char* picture;
        Vec2 position;
        Vec2 anchor;
    };
    struct Case {
        const char* name;
        std::function<DialogLayer*()> create;
        std::vector<Placed> pictures;
        std::vector<Placed> buttons;
    };
    const Vec2 middle = Vec2::ANCHOR_MIDDLE;
    const Vec2 bottom(0.5f, 0);
    const Case cases[] = {
        {"out of coins", [] { return OutofCoinDlg::create(); }, {{"ic_out_of_coins.png", {600, 400}, middle}},
         {{"bt_get_coins_nor.png", {600, 254}, middle}}},
        {"rate us", [] { return RateDlg::create(); }, {{"ic_rate_us.png", {600, 480}, middle}},
         {{"bt_rate_us_nor.png", {600, 100}, bottom}}},
        {"requested social tip", [] { return FacebookTipDlg::create(true); },
         {{"ic_fb_connect_benefits.png", {1200, 0}, {1, 0}}}, {{"bt_fb_connect_nor.png", {600, 125}, middle}}},
        {"start-sequence social tip", [] { return FacebookTipDlg::create(false); },
         {{"ic_fb_connect_launch.png", {600, 345}, bottom}},
         {{"bt_fb_connect_nor.png", {600, 250}, middle}, {"bt_play_as_guest_nor.png", {600, 105}, middle}}},
        {"free coins", [] { return FreeCoinDlg::create("ic_freecoins_load_fail.png"); },
         {{"ic_freecoins_load_fail.png", {600, 360}, bottom}}, {{"bt_ok_nor.png", {600, 180}, middle}}},
    };
    for (const Case& c : cases) {
        DialogLayer* dialog = show(c.create());
        ASSERT_NE(dialog, nullptr) << c.name;
        for (const Placed& p : c.pictures) {
            engine::Sprite* picture = findPicture(dialog, p.picture);
            ASSERT_NE(picture, nullptr) << c.name << ": " << p.picture;
            EXPECT_EQ(picture->getPosition(), p.position) << c.name << ": " << p.picture;
            EXPECT_EQ(picture->getAnchorPoint(), p.anchor) << c.name << ": " << p.picture;
        }
        for (const Placed& p : c.buttons) {
            engine::MenuItemSprite* button = findButton(dialog, p.picture);
            ASSERT_NE(button, nullptr) << c.name << ": " << p.picture;
            EXPECT_EQ(button->getPosition(), p.position) << c.name << ": " << p.picture;
            EXPECT_EQ(button->getAnchorPoint(), p.anchor) << c.name << ": " << p.picture;
        }
        dialog->exit(true);
        input.stepFrames(1);
    }
    // The table can only name what must be there, so the absent guest button needs a check of its
    // own.
    EXPECT_EQ(findButton(show(FacebookTipDlg::create(true)), "bt_play_as_guest_nor.png"), nullptr)
        << "a requested tip offers no guest play";
}

// The z order that counts here is that of the button's parent, not the button's own, and its 3 has
// to exceed the picture's.
TEST_F(SmallDialogsTest, the_out_of_coins_button_lies_above_its_picture) {
    OutofCoinDlg* dialog = show(OutofCoinDlg::create());
    engine::MenuItemSprite* getCoins = findButton(dialog, "bt_get_coins_nor.png");
    engine::Sprite* picture = findPicture(dialog, "ic_out_of_coins.png");
    ASSERT_TRUE(getCoins && picture);
    EXPECT_EQ(getCoins->getParent()->getLocalZOrder(), 3);
    EXPECT_GT(getCoins->getParent()->getLocalZOrder(), picture->getLocalZOrder());
}

TEST_F(SmallDialogsTest, the_spell_gift_pops_its_panel_in_over_the_dimming_alone) {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // Made and added by hand, so that checks can fall between making it, adding it to the scene
    // and the first frame.
    ThemeGiftDlg* dialog = ThemeGiftDlg::create();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(armatures->isFileLoaded(ThemeGiftDlg::ARMATURE_FILE)) << "loaded with the dialog";
    scene->addChild(dialog, 16);
    engine::Node* panel = dialog->getPanel();
    EXPECT_EQ(panel->getContentSize(), kGiftBoard);
    EXPECT_EQ(panel->getPosition(), Vec2(960, 440));
    EXPECT_EQ(findPicture(dialog, "spellgiftboard_OZ.png"), nullptr) << "the board only gives the size";
    // Comes out false both for a close button that is missing and for one that is hidden.
    EXPECT_EQ(closeButton(dialog) && closeButton(dialog)->isVisible(), false);
    EXPECT_FALSE(findPicture(dialog, DialogLayer::DEFAULT_BACKGROUND)->isVisible());
    EXPECT_FALSE(dialog->isClosable());

    // It grows to 1.2 in 0.3 s and settles to 1.0 in 0.1 s more.
    EXPECT_EQ(panel->getScale(), 0.0f);
    float largest = 0;
    int largestAt = 0;
    // Thirty frames are half a second at 60 a second, more than the 24 frames that 0.4 s takes.
    // The peak belongs at 0.3 x 60 = 18, give or take one frame, and the strict comparison keeps
    // the first frame that reaches it.
    for (int frame = 1; frame <= 30; ++frame) {
        input.stepFrames(1);
        if (panel->getScale() > largest) {
            largest = panel->getScale();
            largestAt = frame;
        }
    }
    EXPECT_NEAR(largest, 1.2f, 0.001f);
    EXPECT_NEAR(largestAt, 18, 1);
    EXPECT_EQ(panel->getScale(), 1.0f);
    engine::Armature* gift = nullptr;
    for (engine::Node* child : panel->getChildren()) {
        // Keeps the first armature among the panel's children and passes over later ones.
        gift = gift ? gift : dynamic_cast<engine::Armature*>(child);
    }
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getPosition(), Vec2::ZERO);
    EXPECT_EQ(gift->getAnimation()->getCurrentMovementID(), "spellgift");
    EXPECT_EQ(findButton(panel, "bt_getit_nor.png")->getPosition(), Vec2(400 - 30, 280));

    dialog->exit(true);
    input.stepFrames(1);
    EXPECT_FALSE(armatures->isFileLoaded(ThemeGiftDlg::ARMATURE_FILE)) << "unloaded with the dialog";
}

// Building the dialog already uses up the try, whatever the player does next; of the three ways
// out, only the rate button sets the showed key and adds a second analytics event.
TEST_F(SmallDialogsTest, the_rate_dialog_is_offered_once_per_try_and_remembers_a_visit_to_the_store) {
    struct Case {
        const char* name;
        Action close;
        bool showed;
        std::vector<std::string> analytics;
    };
    const Case cases[] = {
        {"rated", tapAt({600, 160}), true, {"rate_us show", "rate_us click_rate"}},
        {"closed", kCloseButton, false, {"rate_us show"}},
        {"backed out", kBackKey, false, {"rate_us show"}},
    };
    for (const Case& c : cases) {
        // Both keys are set for each row, because building a dialog clears the first and the rated
        // row sets the second.
        settings()->setBoolForKey(RateDlg::RATE_US_TRY_KEY, true);
        settings()->setBoolForKey(RateDlg::RATE_US_SHOWED_KEY, false);
        analytics.clear();
        RateDlg* dialog = show(RateDlg::create());
        EXPECT_FALSE(settings()->getBoolForKey(RateDlg::RATE_US_TRY_KEY, true)) << c.name << ": cleared when built";
        c.close(this);
        input.stepFrames(1);
        EXPECT_FALSE(inScene(dialog)) << c.name;
        EXPECT_EQ(settings()->getBoolForKey(RateDlg::RATE_US_SHOWED_KEY, false), c.showed) << c.name;
        EXPECT_EQ(analytics, c.analytics) << c.name;
    }
}

// Without its button picture the dialog is not made, and then nothing may have changed. The key is
// read with a default of false, so only the true stored at the start can pass, and no "show" event
// may have been sent.
TEST_F(SmallDialogsTest, a_rate_dialog_that_cannot_be_built_leaves_the_try_for_later) {
    settings()->setBoolForKey(RateDlg::RATE_US_TRY_KEY, true);
    removePicture("bt_rate_us_nor.png");
    EXPECT_EQ(RateDlg::create(), nullptr);
    EXPECT_TRUE(settings()->getBoolForKey(RateDlg::RATE_US_TRY_KEY, false));
    EXPECT_TRUE(analytics.empty());
}

// A start-sequence tip has to post MSG_LOAD_ADS once, however it leaves. A scene pushed over it
// takes it off the running scene for a while and the later close takes it off again, so posting at
// each departure would give 2 where 1 is expected.
TEST_F(SmallDialogsTest, the_start_sequence_goes_on_once_whatever_takes_the_tip_away) {
    struct Case {
        const char* name;
        bool requested;
        std::function<void(FacebookTipDlg*)> away;
        int loadAds;
    };
    const Case cases[] = {
        {"a scene pushed over, popped, then closed", false,
         [this](FacebookTipDlg* tip) {
             engine::Director::getInstance()->pushScene(engine::Scene::create());
             input.stepFrames(1);
             engine::Director::getInstance()->popScene();
             input.stepFrames(1);
             tip->exit(true);
         },
         1},
        {"its scene replaced", false,
         [](FacebookTipDlg*) { engine::Director::getInstance()->replaceScene(engine::Scene::create()); }, 1},
        {"requested, its scene replaced", true,
         [](FacebookTipDlg*) { engine::Director::getInstance()->replaceScene(engine::Scene::create()); }, 0},
    };
    for (const Case& c : cases) {
        // The rows that replace the scene leave the fixture's pointer behind, so it is set to the
        // running scene before the next tip is shown.
        scene = engine::Director::getInstance()->getRunningScene();
        FacebookTipDlg* tip = show(FacebookTipDlg::create(c.requested));
        calls.clear();
        c.away(tip);
        // The count is read after two frames, so a second posting that came a little late would
        // still be caught.
        input.stepFrames(2);
        EXPECT_EQ(count("MSG_LOAD_ADS"), c.loadAds) << c.name;
    }
}

// Checks the same rules on six dialogs: whether they can be closed, whether a close button shows,
// one show and one dismiss message each, and no dialog at all when a button's picture is missing.
TEST_F(SmallDialogsTest, the_family_manners_of_the_small_dialogs) {
    struct Case {
        const char* name;
        std::function<DialogLayer*()> create;
        bool closable;
        bool closeButton;
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {"out of coins", [] { return OutofCoinDlg::create(); }, true, true, {"bt_get_coins_nor.png"}},
        {"spell gift", [] { return ThemeGiftDlg::create(); }, false, false, {"bt_getit_nor.png"}},
        {"rate us", [] { return RateDlg::create(); }, true, true, {"bt_rate_us_nor.png"}},
        {"requested social tip", [] { return FacebookTipDlg::create(true); }, true, true, {"bt_fb_connect_nor.png"}},
        {"start-sequence social tip", [] { return FacebookTipDlg::create(false); }, true, true,
         {"bt_fb_connect_nor.png", "bt_play_as_guest_nor.png"}},
        {"free coins", [] { return FreeCoinDlg::create("ic_freecoins_load_fail.png"); }, true, true,
         {"bt_ok_nor.png"}},
    };
    watch(DialogLayer::MSG_ON_DLG_SHOW);
    watch(DialogLayer::MSG_ON_DLG_DISMISS);
    for (const Case& c : cases) {
        calls.clear();
        DialogLayer* dialog = show(c.create());
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->isClosable(), c.closable) << c.name;
        engine::Node* close = closeButton(dialog);
        EXPECT_EQ(close && close->isVisible(), c.closeButton) << c.name;
        dialog->exit(true);
        input.stepFrames(1);
        EXPECT_EQ(count("MSG_ON_DLG_SHOW"), 1) << c.name;
        EXPECT_EQ(count("MSG_ON_DLG_DISMISS"), 1) << c.name;
        // Its buttons are its only ways on: without their pictures it is not made.
        for (const char* button : c.buttons) {
            removePicture(button);
            EXPECT_EQ(c.create(), nullptr) << c.name << " without " << button;
            // The picture is put back at once so that the next one is missing alone: the
            // start-sequence tip has two buttons and must not be made without either of them.
            addPicture(button, kButton);
        }
    }
    removePicture("ic_freecoins_load_fail.png");
    EXPECT_NE(FreeCoinDlg::create("ic_freecoins_load_fail.png"), nullptr) << "a missing message leaves the OK";
}

} // namespace
