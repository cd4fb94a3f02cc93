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
    const char* name;
    std::function<DialogLayer*()> create;
    // The back key closes it.
    bool closable;
    // Its close button shows.
    bool closeButton;
};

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
        EXPECT_EQ(close && close->isVisible(), m.closeButton) << m.name;
        input.pressBack();
        EXPECT_EQ(inScene(dialog), !m.closable) << m.name;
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
    removePicture("ic_dlg_loading.png");
    for (const Member& m : kMembers) {
        EXPECT_EQ(m.create(), nullptr) << m.name;
    }
    input.stepFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogFamilyTest, the_shell_reaches_each_login_dialog_through_the_installed_factories) {
    struct Case {
        const char* name;
        std::function<DialogLayer*()> create;
        std::function<bool(DialogLayer*)> isRightKind;
    };
    const Case cases[] = {
        {"social reconnect", [] { return ShellDialogs::createFBReconnect(); },
         [](DialogLayer* d) { return dynamic_cast<FBReconnect*>(d) != nullptr; }},
        {"upgrade", [] { return ShellDialogs::createUpgradeDlg(false); },
         [](DialogLayer* d) { return dynamic_cast<UpgradeDlg*>(d) && !d->isClosable(); }},
        {"maintenance", [] { return ShellDialogs::createMaintainDlg(); },
         [](DialogLayer* d) { return dynamic_cast<MaintainDlg*>(d) != nullptr; }},
        {"download failed", [] { return ShellDialogs::createDownloadErrDlg(nullptr, 1, false); },
         [](DialogLayer* d) { return dynamic_cast<DownloadErrDlg*>(d) != nullptr; }},
        {"connection lost", [] { return ShellDialogs::createNetworkErrorDlg(1, nullptr); },
         [](DialogLayer* d) { return dynamic_cast<NetworkErrorDlg*>(d) != nullptr; }},
        {"kicked", [] { return ShellDialogs::createKicked(1, nullptr); },
         [](DialogLayer* d) { return dynamic_cast<Kicked*>(d) != nullptr; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.isRightKind(c.create())) << c.name;
    }
    ShellDialogs::install({});
    for (const Case& c : cases) {
        EXPECT_EQ(c.create(), nullptr) << c.name << ": nothing installed";
    }
}

} // namespace
