/*
 * Presses dialog buttons and then asks the Java side, through JniHelper, what reached it. Buttons
 * that end the game are checked by the rise of a call counter, the others by the name of the last
 * platform request. Since that name stays until another request replaces it, a different request
 * is sent before each tap; otherwise a button that did nothing could pass on an old value.
 */
#include "DialogTest.h"
#include "SettingsFixture.h"

#include "app/platform/JavaBridge.h"

#include "dialogs/ExitDlg.h"
#include "dialogs/Kicked.h"
#include "dialogs/MaintainDlg.h"
#include "dialogs/NetworkErrorDlg.h"
#include "dialogs/RateDlg.h"
#include "dialogs/UpgradeDlg.h"
#include "engine/jni/JniHelper.h"

#include <functional>

namespace {

using engine::JniHelper;
using engine::Vec2;
using namespace slots_kelvo;

const char* const kHelper = "com/brontek/slots/kelvo/SlotsHelper";
const char* const kRequests = "com/brontek/slots/kelvo/PlatformRequests";

class DialogJavaTest : public DialogTest {};

TEST_F(DialogJavaTest, the_buttons_that_end_the_game_reach_the_java_side_once) {
    struct Case {
        const char* name;
        std::function<DialogLayer*()> create;
        Vec2 button;
    };
    const Case cases[] = {
        {"exit yes", [] { return ExitDlg::create(); }, {180 + 150, 210}},
        {"connection lost, exit", [] { return NetworkErrorDlg::create(-1, nullptr); }, {420, 125}},
        {"kicked, exit", [] { return Kicked::create(-1, nullptr); }, {420, 180}},
        {"maintenance, ok", [] { return MaintainDlg::create(); }, {600, 280}},
    };
    for (const Case& c : cases) {
        show(c.create());
        // The counter runs on from case to case, so the rise is compared, not the total; a rise of
        // exactly 1 also rules out a button that fires twice.
        const int before = JniHelper::callStaticIntMethod(kHelper, "endGameCalls");
        tapOnBackground(c.button);
        EXPECT_EQ(JniHelper::callStaticIntMethod(kHelper, "endGameCalls"), before + 1) << c.name;
        // Gives the next case a fresh scene. The SetUp after the last case is matched by the
        // TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(DialogJavaTest, the_upgrade_button_opens_the_store_page_on_the_java_side) {
    show(UpgradeDlg::create(false));
    // Something else first, so only the button can make "upgrade" the last request.
    send_feedback();
    ASSERT_EQ(JniHelper::callStaticStringMethod(kRequests, "last"), "sendFeedback");
    tapOnBackground({600, 200});
    EXPECT_EQ(JniHelper::callStaticStringMethod(kRequests, "last"), "upgrade");
}

class SettingsJavaTest : public SettingsFixture {};

TEST_F(SettingsJavaTest, the_notification_switch_and_the_page_buttons_reach_the_java_side) {
    struct Case {
        const char* name;
        Vec2 at;
        const char* request;
    };
    // The first two rows tap the same switch and depend on their order: the first tap turns
    // notifications off, the second turns them on again.
    const Case cases[] = {
        {"notifications off", {kControlX, rowY(2)}, "disableNotification"},
        {"notifications on again", {kControlX, rowY(2)}, "enableNotification"},
        {"privacy policy", {kControlX, rowY(3)}, "openPrivacypolicy"},
        {"customer support", {kControlX, rowY(4)}, "sendFeedback"},
        {"rate us", {600, kRateY}, "ratingUs"},
    };
    for (const Case& c : cases) {
        // The dialog is kept between rows, so the switch remembers its state; it is made anew only
        // when a row before has closed it.
        if (!scene->getChildrenCount()) {
            show(SettingsDlg::create({}));
        }
        // Something else first, so only the button can make its request the last one.
        gotoUpgrade();
        tapOnBackground(c.at);
        EXPECT_EQ(JniHelper::callStaticStringMethod(kRequests, "last"), c.request) << c.name;
    }
}

// The settings' fixture stores the rate-us keys in a folder of the test's own.
TEST_F(SettingsJavaTest, the_rate_us_dialog_opens_the_store_rating_page_on_the_java_side) {
    show(RateDlg::create());
    gotoUpgrade();
    tapOnBackground({600, 150});
    EXPECT_EQ(JniHelper::callStaticStringMethod(kRequests, "last"), "ratingUs");
    // Rating also closes the dialog, the only child the scene had.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
