/*
 * Holds the dialogs to the rules they share by running one table of factories through each rule in
 * turn: what the back key and the close button do, which messages showing and leaving send, and
 * which pictures a dialog cannot be made without. A factory returns null when a needed picture is
 * missing, while optional pictures are simply left out. The tests remove pictures from the fixture
 * to tell the two kinds apart. The last test goes through the shell's installed factories instead
 * of the table and checks the type each one makes.
 */
#include "DialogTest.h"

#include "dialogs/DownloadErrDlg.h"
#include "dialogs/DownloadThemeDlg.h"
#include "dialogs/ExitDlg.h"
#include "dialogs/FBReconnect.h"
#include "dialogs/Kicked.h"
#include "dialogs/LoadingLayer.h"
#include "dialogs/MaintainDlg.h"
#include "dialogs/NetworkErrorDlg.h"
#include "dialogs/UpgradeDlg.h"

#include <functional>

namespace {

using namespace slots_kelvo;

// Every member of the family, with the manners that tell them apart.
struct Member {
    // Names the row in failure messages. The test of the optional pictures also picks out the busy
    // dialogs by the prefix "busy", so renaming those rows changes what it checks.
    const char* name;
    std::function<DialogLayer*()> create;
    // The back key closes it.
    bool closable;
    // Its close button shows.
    bool closeButton;
};

// The order matters: the test of the button pictures picks rows by index, for example 3 for exit
// and 9 for maintenance, so new rows belong at the end. The two flags are independent: exit closes
// on the back key but shows no close button.
const Member kMembers[] = {
    {"busy, closable", [] { return LoadingLayer::create(true); }, true, false},
    {"busy", [] { return LoadingLayer::create(false); }, false, false},
    {"download offer", [] { return DownloadThemeDlg::create("kelvo_ocean.png", nullptr); }, true, true},
    {"exit", [] { return ExitDlg::create(); }, true, false},
    {"connection lost", [] { return NetworkErrorDlg::create(-1, nullptr); }, false, false},
    {"kicked", [] { return Kicked::create(-1, nullptr); }, false, false},
    {"social reconnect", [] { return FBReconnect::create(); }, false, false},
    {"upgrade from the lobby", [] { return UpgradeDlg::create(true); }, true, true},
    {"upgrade at login", [] { return UpgradeDlg::create(false); }, false, false},
    {"maintenance", [] { return MaintainDlg::create(); }, false, false},
    {"download failed", [] { return DownloadErrDlg::create(nullptr, -1, true); }, false, false},
};

class DialogFamilyTest : public DialogTest {};

TEST_F(DialogFamilyTest, the_back_key_closes_only_the_closable_members_and_the_close_button_shows_only_where_kept) {
    for (const Member& m : kMembers) {
        DialogLayer* dialog = show(m.create());
        ASSERT_NE(dialog, nullptr) << m.name;
        EXPECT_EQ(dialog->isClosable(), m.closable) << m.name;
        engine::Node* close = closeButton(dialog);
        // A close button that was not made and one that is hidden count the same: neither can be
        // pressed.
        EXPECT_EQ(close && close->isVisible(), m.closeButton) << m.name;
        input.pressBack();
        EXPECT_EQ(inScene(dialog), !m.closable) << m.name;
        // Members that ignore the back key are taken out by hand, so the next one is shown in an
        // empty scene.
        if (inScene(dialog)) {
            dialog->exit(true);
        }
        input.stepFrames(1);
    }
}

TEST_F(DialogFamilyTest, each_member_announces_that_it_shows_and_that_it_goes) {
    watch(DialogLayer::MSG_ON_DLG_SHOW);
    watch(DialogLayer::MSG_ON_DLG_DISMISS);
    for (const Member& m : kMembers) {
        calls.clear();
        DialogLayer* dialog = m.create();
        // Creating a dialog must stay silent; the show message belongs to the moment it enters the
        // scene.
        EXPECT_TRUE(calls.empty()) << m.name << ": not shown yet";
        show(dialog);
        dialog->exit(true);
        input.stepFrames(1);
        EXPECT_EQ(count("MSG_ON_DLG_SHOW"), 1) << m.name;
        EXPECT_EQ(count("MSG_ON_DLG_DISMISS"), 1) << m.name;
    }
}

TEST_F(DialogFamilyTest, no_member_is_made_without_its_background_picture) {
    removePicture(DialogLayer::DEFAULT_BACKGROUND);
    // The busy dialogs use this picture as their background, so both pictures must go for the
    // whole table to fail.
    removePicture("ic_dlg_loading.png");
    for (const Member& m : kMembers) {
        EXPECT_EQ(m.create(), nullptr) << m.name;
    }
    input.stepFrames(1);
    // A failed creation must not leave a half-made dialog behind in the scene.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A member's buttons are its only ways on: without their pictures it is not made.
TEST_F(DialogFamilyTest, no_member_is_made_without_the_pictures_of_its_buttons) {
    const struct {
        const char* name;
        std::function<DialogLayer*()> create;
        std::vector<const char*> buttons;
    } cases[] = {
        {"download offer", kMembers[2].create, {"bt_download_nor.png"}},
        {"exit", kMembers[3].create, {"bt_exit_yes_nor.png", "bt_keep_playing_nor.png"}},
        {"connection lost", kMembers[4].create, {"bt_reconnect_nor.png", "bt_exit_nor.png"}},
        {"kicked", kMembers[5].create, {"bt_reconnect_nor.png", "bt_exit_nor.png"}},
        {"social reconnect", kMembers[6].create, {"bt_facebook_reconnect_nor.png", "bt_notnow_nor.png"}},
        {"upgrade", kMembers[7].create, {"bt_upgrade_nor.png"}},
        {"maintenance", kMembers[9].create, {"bt_ok_nor.png"}},
        {"download failed", kMembers[10].create, {"bt_new_game_unlocked_gotolobby_nor.png", "bt_tryagain_nor.png"}},
    };
    for (const auto& c : cases) {
        for (const char* button : c.buttons) {
            // One picture is missing at a time and is put back afterwards, so a null result can be
            // blamed on that picture alone. The check after the loop shows that the dialog is made
            // again once all are back.
            removePicture(button);
            EXPECT_EQ(c.create(), nullptr) << c.name << " without " << button;
            addPicture(button, kButton);
        }
        EXPECT_NE(c.create(), nullptr) << c.name;
    }
}

// The close button, the spinner and the message pictures are left out when missing.
TEST_F(DialogFamilyTest, every_member_is_made_without_its_optional_pictures_and_still_closes_as_before) {
    for (const char* optional : {"bt_dlg_close_nor.png", "ic_dlg_loading.png", "ic_connection_lost.png",
                                 "ic_log_on_multidevices.png", "ic_download_required.png", "ic_exit_game.png",
                                 "ic_facebook_disconnect.png", "ic_upgrade.png", "ic_under_maintenance.png",
                                 "ic_download_failed.png"}) {
        removePicture(optional);
    }
    for (const Member& m : kMembers) {
        // The busy dialog's picture is its background: without it there is no busy dialog.
        const bool busy = std::string(m.name).rfind("busy", 0) == 0;
        DialogLayer* dialog = busy ? m.create() : show(m.create());
        if (busy) {
            EXPECT_EQ(dialog, nullptr) << m.name;
            continue;
        }
        ASSERT_NE(dialog, nullptr) << m.name;
        EXPECT_EQ(closeButton(dialog), nullptr) << m.name;
        // The spinner's picture is gone, so these calls check that switching the loading state
        // works without it and leaves the back key's behaviour as it was.
        dialog->showLoading(true);
        dialog->showDlg(false);
        input.pressBack();
        EXPECT_EQ(inScene(dialog), !m.closable) << m.name;
        if (inScene(dialog)) {
            dialog->exit(true);
        }
        input.stepFrames(1);
    }
}

TEST_F(DialogFamilyTest, the_shell_reaches_each_of_its_dialogs_through_the_installed_factories) {
    const ShellScreens& screens = shellScreens();
    // dynamic_cast gives null both for a null dialog and for one of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<NetworkErrorDlg*>(screens.networkErrorDlg(1, nullptr)), nullptr);
    EXPECT_NE(dynamic_cast<Kicked*>(screens.kickedDlg(1, nullptr)), nullptr);
    EXPECT_NE(dynamic_cast<FBReconnect*>(screens.fbReconnectDlg()), nullptr);
    DialogLayer* upgrade = screens.upgradeDlg(false);
    EXPECT_NE(dynamic_cast<UpgradeDlg*>(upgrade), nullptr);
    // Shows that the flag reaches the dialog: false makes the upgrade that cannot be closed, as in
    // the table's login row.
    EXPECT_FALSE(upgrade->isClosable());
    EXPECT_NE(dynamic_cast<MaintainDlg*>(screens.maintainDlg()), nullptr);
    auto* failed = dynamic_cast<DownloadErrDlg*>(screens.downloadErrDlg(nullptr, 1, true));
    ASSERT_NE(failed, nullptr);
    EXPECT_NE(findPicture(failed, "ic_download_failed.png"), nullptr);
    EXPECT_FALSE(screens.lobbyScene) << "the lobby's factory is not this folder's";
}

} // namespace
