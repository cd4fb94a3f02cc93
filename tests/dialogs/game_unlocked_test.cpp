/*
 * Checks the machine-unlocked dialog and the choices it leads to: continue, play, share first, or
 * download a missing package first. The fixture writes screen changes and the dismissal message
 * into one list, calls, so a test can compare what happened and in which order. A table of ways
 * out drives one parameterized test, which looks at that list right after the choice and again
 * some frames later. The remaining tests cover the layout, the share box, the waiting download
 * offer and the cases where a dialog cannot be made.
 */
#include "DialogTest.h"

#include "dialogs/DownloadThemeDlg.h"
#include "dialogs/GameUnlocked.h"
#include "engine/menu/MenuItemImage.h"
#include "social/Session.h"
#include "state/Me.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::DownloadThemeDlg;
using slots_kelvo::GameUnlocked;
using slots_kelvo::SlotTheme;
using vorn::facebook::Session;

// Play and Continue mirror each other, each 400 in from its own side of the 1200-wide background.
const Vec2 kPlayButton(1200 - 400, 110);
const Vec2 kContinueButton(400, 110);
// The share box ends 10 left of its 400-wide caption, on the caption's line.
const Vec2 kShareBox(600 - 200 - 10 - 30, 235);
// The next two points lie on the download offer, not on the unlocked dialog, so they are of use
// only once the offer is up.
const Vec2 kOfferDownload(600, 150);
const Vec2 kOfferClose(1200 - 10, 800 - 10);

// The machine-unlocked dialog about "farm" over "ocean", with the leaving
// of the play screen and the machine loading written down.
class GameUnlockedTest : public DialogTest {
public:
    // What a player does, for the choices of the table below.
    void tap(Vec2 onBackground) { tapOnBackground(onBackground); }
    // These helpers are public because the table's lambdas are not members of the fixture and work
    // through a reference to it.
    void back() { input.pressBack(); }
    // Gives the download offer time to come up, so that the next tap or key meets the offer.
    void wait() { input.stepFrames(30); }

protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The sizes feed the expected positions: the machine's x of 450 is half of the 900-wide
        // title, and the 400-wide caption starts at 600 - 200 = 400, which puts the share box's
        // right edge at 390.
        for (const PictureSize& picture : {PictureSize{"ic_new_level_unlocked.png", {900, 500}},
                                           PictureSize{"ic_farm.png", {200, 150}},
                                           PictureSize{"ic_new_game_unlocked_share.png", {400, 60}},
                                           PictureSize{"bt_new_game_unlocked_share_hl.png", {60, 60}},
                                           PictureSize{"bt_new_game_unlocked_share_nor.png", {60, 60}}}) {
            addPicture(picture.name, picture.size);
        }
        for (const char* button : {"bt_playnewgame_nor.png", "bt_playnewgame_hl.png",
                                   "bt_new_game_unlocked_continue_nor.png", "bt_new_game_unlocked_continue_hl.png"}) {
            addPicture(button, kButton);
        }
        // The tag and the index come back in the recorded line "goToTheme farm 3", so changing
        // either means changing kLeaves.
        farm = SlotTheme::create("farm");
        farm->title = "Farm Days";
        farm->index = 3;
        ocean = SlotTheme::create("ocean");
        slots_kelvo::LoadingFlow::Actions flow;
        // Replaces the scene besides recording the call, so the dialog loses its scene in the
        // middle of its own choice and must still not act twice.
        flow.goToTheme = [this](SlotTheme* theme, int lobbyValue) {
            calls.push_back("goToTheme " + theme->tag + " " + std::to_string(lobbyValue));
            scene = engine::Scene::create();
            engine::Director::getInstance()->replaceScene(scene);
        };
        slots_kelvo::LoadingFlow::install(flow);
        // Only records, which lets the list show that the machine is left before the new one is
        // opened.
        slots_kelvo::shellScreens().leaveMachine = [this] { calls.push_back("leaveMachine"); };
        // The message goes into the same list as the calls, so a dismissal on top of a move to the
        // new machine would show up as an extra entry.
        watch("MSG_ON_LEVELUP_DISMISSED");
    }
    void TearDown() override {
        farm->release();
        ocean->release();
        // The active session is shared by the whole process; left open, it would give the next
        // test a share box it does not expect.
        Session::destroyAllSessions();
        DialogTest::TearDown();
    }
    GameUnlocked* showUnlocked() { return show(GameUnlocked::create(farm, ocean)); }
    static void openSocialSession() { Session::initActiveSession(Session::OPENED, "4242", {}); }
    // Looks only at the scene's direct children, since the offer stands beside the unlocked dialog
    // and not inside it. Returns null when no offer is up.
    DownloadThemeDlg* offer() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<DownloadThemeDlg*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    SlotTheme* farm = nullptr;
    SlotTheme* ocean = nullptr;
};

TEST_F(GameUnlockedTest, shows_the_machine_on_the_title_and_its_buttons) {
    GameUnlocked* dialog = showUnlocked();
    ASSERT_NE(dialog, nullptr);
    engine::Sprite* title = findPicture(dialog, "ic_new_level_unlocked.png");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), Vec2(600, 450));
    engine::Sprite* machine = findPicture(title, "ic_farm.png");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->getPosition(), Vec2(450, 270));
    EXPECT_EQ(machine->getScale(), 2);
    EXPECT_EQ(findButton(dialog, "bt_playnewgame_nor.png")->getPosition(), kPlayButton);
    EXPECT_EQ(findButton(dialog, "bt_new_game_unlocked_continue_nor.png")->getPosition(), kContinueButton);
    EXPECT_FALSE(closeButton(dialog)->isVisible());
    EXPECT_EQ(dialog->shareItem, nullptr) << "no share box without a social-network session";
    EXPECT_FALSE(dialog->shareChecked);
}

TEST_F(GameUnlockedTest, with_a_social_session_the_ticked_share_box_stands_left_of_its_caption) {
    openSocialSession();
    GameUnlocked* dialog = showUnlocked();
    ASSERT_NE(dialog->shareItem, nullptr);
    EXPECT_TRUE(dialog->shareChecked);
    EXPECT_EQ(findPicture(dialog, "ic_new_game_unlocked_share.png")->getPosition(), Vec2(600, 230));
    EXPECT_EQ(dialog->shareItem->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(dialog->shareItem->getPosition(), Vec2(600 - 200 - 10, 235));
    // The box starts ticked, so the first tap unticks it and the second ticks it again; flag and
    // picture have to change together.
    tapOnBackground(kShareBox);
    EXPECT_FALSE(dialog->shareChecked);
    EXPECT_EQ(static_cast<engine::Sprite*>(dialog->shareItem->getNormalImage())->getPictureName(),
              "bt_new_game_unlocked_share_nor.png");
    tapOnBackground(kShareBox);
    EXPECT_TRUE(dialog->shareChecked);
    EXPECT_EQ(static_cast<engine::Sprite*>(dialog->shareItem->getNormalImage())->getPictureName(),
              "bt_new_game_unlocked_share_hl.png");
}

// One row of the table below. The list of calls is not cleared between the two looks, so later
// repeats whatever atOnce already holds: equal lists mean that nothing more happened, and an empty
// atOnce means that the choice waited.
struct WayOut {
    const char* name;
    bool socialSession;
    // The package of the new machine must be downloaded first.
    bool packageMissing;
    // Takes the fixture as an argument because the rows are built before a fixture exists.
    std::function<void(GameUnlockedTest&)> choose;
    // What was called and posted right after the choice, and a few frames later.
    std::vector<std::string> atOnce;
    std::vector<std::string> later;
};

class GameUnlockedWayOutTest : public GameUnlockedTest, public ::testing::WithParamInterface<WayOut> {};

// Makes the test framework print a row by its name instead of dumping the bytes of the struct.
void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

TEST_P(GameUnlockedWayOutTest, each_way_out_does_its_one_thing_once) {
    const WayOut& way = GetParam();
    if (way.socialSession) {
        openSocialSession();
    }
    // With 1 the Play button leads to the download offer; with 0 it goes straight to the machine.
    // It is set before the dialog is made and before anything is pressed.
    farm->resVersion = way.packageMissing ? 1.0f : 0.0f;
    GameUnlocked* dialog = showUnlocked();
    ASSERT_NE(dialog, nullptr);
    way.choose(*this);
    // No frame is stepped between the choice and this look, apart from those a row waits for
    // itself, so it separates immediate effects from those that need the share's answer.
    EXPECT_EQ(calls, way.atOnce);
    input.stepFrames(3);
    // Whatever is pressed or keyed afterwards changes nothing.
    tapOnBackground(kContinueButton);
    // On the rows that went to the machine, the tap and this key meet the empty replacement scene;
    // on the others, they meet the scene the dialog has left.
    input.pressBack();
    input.stepFrames(3);
    EXPECT_EQ(calls, way.later);
    EXPECT_FALSE(inScene(dialog));
    EXPECT_EQ(offer(), nullptr);
}

const char* const kDismissed = "MSG_ON_LEVELUP_DISMISSED";
// The order matters: the current machine is left first, then the new one is opened. Rows name both
// entries and the list is compared in sequence.
const char* const kLeaves[] = {"leaveMachine", "goToTheme farm 3"};

INSTANTIATE_TEST_SUITE_P(
    Choices, GameUnlockedWayOutTest,
    ::testing::Values(
        WayOut{"continue_without_sharing", false, false, [](GameUnlockedTest& t) { t.tap(kContinueButton); },
               {kDismissed}, {kDismissed}},
        WayOut{"the_back_key", true, false, [](GameUnlockedTest& t) { t.back(); }, {kDismissed},
               {kDismissed}},
        WayOut{"play_a_machine_whose_package_is_current", false, false,
               [](GameUnlockedTest& t) { t.tap(kPlayButton); }, {kLeaves[0], kLeaves[1]},
               {kLeaves[0], kLeaves[1]}},
        // The share's answer comes on a later frame; the choice follows it.
        WayOut{"continue_after_sharing", true, false, [](GameUnlockedTest& t) { t.tap(kContinueButton); },
               {}, {kDismissed}},
        WayOut{"continue_with_the_share_box_unticked", true, false,
               [](GameUnlockedTest& t) {
                   // Unticking first means there is no share to wait for, so Continue dismisses at
                   // once although a session is open.
                   t.tap(kShareBox);
                   t.tap(kContinueButton);
               },
               {kDismissed}, {kDismissed}},
        WayOut{"play_after_sharing", true, false, [](GameUnlockedTest& t) { t.tap(kPlayButton); }, {},
               {kLeaves[0], kLeaves[1]}},
        // The first choice holds while the share is answered.
        WayOut{"play_then_the_back_key_before_the_share_is_answered", true, false,
               [](GameUnlockedTest& t) {
                   // No frame passes between the three inputs, so the share is still unanswered
                   // when the back key and Continue arrive. Had either replaced the first choice,
                   // a dismissal would stand in the later list.
                   t.tap(kPlayButton);
                   t.back();
                   t.tap(kContinueButton);
               },
               {}, {kLeaves[0], kLeaves[1]}},
        WayOut{"download_the_missing_package",
               false,
               true,
               [](GameUnlockedTest& t) {
                   // Play alone calls nothing here; the leaving happens on the tap that accepts
                   // the offer.
                   t.tap(kPlayButton);
                   t.wait();
                   t.tap(kOfferDownload);
               },
               {kLeaves[0], kLeaves[1]},
               {kLeaves[0], kLeaves[1]}},
        WayOut{"cancel_the_download_offer",
               false,
               true,
               [](GameUnlockedTest& t) {
                   // Refusing the offer ends like Continue: the dismissal is posted and the
                   // machine is not changed.
                   t.tap(kPlayButton);
                   t.wait();
                   t.tap(kOfferClose);
               },
               {kDismissed},
               {kDismissed}},
        // The back key reaches the offer on top only: one dismissal.
        WayOut{"the_back_key_on_the_download_offer",
               false,
               true,
               [](GameUnlockedTest& t) {
                   // The unlocked dialog is still in the scene underneath, so a key that reached
                   // both would post the dismissal twice.
                   t.tap(kPlayButton);
                   t.wait();
                   t.back();
               },
               {kDismissed},
               {kDismissed}}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST_F(GameUnlockedTest, the_download_offer_waits_over_the_hidden_dialog) {
    farm->resVersion = 1.0f;
    GameUnlocked* dialog = showUnlocked();
    tapOnBackground(kPlayButton);
    input.stepFrames(30);
    ASSERT_NE(offer(), nullptr);
    // The z-order places the offer among the scene's children, where the unlocked dialog is also
    // kept.
    EXPECT_EQ(offer()->getLocalZOrder(), 16);
    EXPECT_NE(findPicture(offer(), "ic_farm.png"), nullptr);
    EXPECT_TRUE(inScene(dialog));
    // Hidden but not removed: the dialog has to stay until the offer is answered, and nothing is
    // posted or called until then.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameUnlockedTest, a_download_offer_that_cannot_be_made_goes_on_as_continue) {
    farm->resVersion = 1.0f;
    // The offer needs the machine's picture, while the unlocked dialog can be made without it.
    // That reaches the case where the dialog is up but its offer fails.
    removePicture("ic_farm.png");
    GameUnlocked* dialog = showUnlocked();
    tapOnBackground(kPlayButton);
    // Checked without stepping a frame: the fallback to Continue happens within the tap on Play.
    EXPECT_EQ(calls, std::vector<std::string>{kDismissed});
    EXPECT_FALSE(inScene(dialog));
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(GameUnlockedTest, no_dialog_without_a_machine_or_its_background) {
    EXPECT_EQ(GameUnlocked::create(nullptr, ocean), nullptr);
    removePicture(slots_kelvo::DialogLayer::DEFAULT_BACKGROUND);
    EXPECT_EQ(GameUnlocked::create(farm, ocean), nullptr);
    // The frames would bring out a delayed post from a dialog that failed halfway through its
    // making.
    input.stepFrames(2);
    EXPECT_TRUE(calls.empty());
}

} // namespace
