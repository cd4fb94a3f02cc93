/*
 * Drives the dialogs a player can meet around login and loading: the social reconnect prompt, the
 * upgrade prompt, the maintenance notice and the download failure. The tests tap fixed points of
 * the 1200-wide background or press the back key, then read the outcome from the calls list, the
 * scene tree and the director. Messages have to be watched before they are posted to appear in
 * that list.
 */
#include "DialogTest.h"

#include "dialogs/DownloadErrDlg.h"
#include "dialogs/FBReconnect.h"
#include "dialogs/MaintainDlg.h"
#include "dialogs/UpgradeDlg.h"

#include <functional>

namespace {

using engine::Director;
using engine::Vec2;
using slots_kelvo::DownloadErrDlg;
using slots_kelvo::FBReconnect;
using slots_kelvo::MaintainDlg;
using slots_kelvo::SlotTheme;
using slots_kelvo::UpgradeDlg;

class LoginDialogsTest : public DialogTest {
protected:
    // The prompt's buttons hang 70 below the picture's bottom edge (370);
    // these are their centres.
    const Vec2 kReconnect{600 - 250, 370 - 70 - 60};
    // Both centres lie at y 240, at x 350 and 850, the same distance to either side of the middle
    // at 600.
    const Vec2 kNotNow{600 + 250, 370 - 70 - 60};

    // Puts the prompt under a loading layer and not straight into the scene, because the prompt
    // hands its answers to the layer it stands on. The 30 frames let it finish appearing before a
    // tap.
    FBReconnect* showPromptOnLoadingLayer() {
        loadingLayer = engine::Node::create();
        scene->addChild(loadingLayer);
        FBReconnect* prompt = FBReconnect::create();
        loadingLayer->addChild(prompt);
        input.stepFrames(30);
        return prompt;
    }
};

TEST_F(LoginDialogsTest, the_social_prompt_hands_each_answer_to_its_loading_layer_and_closes) {
    struct Case {
        const char* name;
        Vec2 button;
        const char* call;
    };
    const Case cases[] = {
        {"not now", kNotNow, "skipFbConnect on the loading layer"},
        {"reconnect", kReconnect, "retryFbConnect on the loading layer"},
    };
    for (const Case& c : cases) {
        calls.clear();
        FBReconnect* prompt = showPromptOnLoadingLayer();
        ASSERT_NE(prompt, nullptr);
        tapOnBackground(c.button);
        // Comparing with a list of one entry also rules out a second call or the other button's
        // answer.
        EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.name;
        EXPECT_EQ(prompt->getParent(), nullptr) << c.name;
        input.stepFrames(1);
    }
}

TEST_F(LoginDialogsTest, the_social_prompt_lays_out_its_picture_over_two_buttons_hung_from_their_tops) {
    FBReconnect* prompt = showPromptOnLoadingLayer();
    EXPECT_EQ(findPicture(prompt, "ic_facebook_disconnect.png")->getPosition(), Vec2(600, 470));
    for (const char* name : {"bt_facebook_reconnect_nor.png", "bt_notnow_nor.png"}) {
        EXPECT_EQ(findButton(prompt, name)->getAnchorPoint(), Vec2(0.5f, 1)) << name;
        // The anchor is the middle of the top edge, so this y is the button's top: 370 - 70 = 300.
        // The centre tapped in the test above lies 60 lower, at 240.
        EXPECT_EQ(findButton(prompt, name)->getPositionY(), 300) << name;
    }
}

TEST_F(LoginDialogsTest, the_upgrade_button_opens_the_store_page_and_keeps_the_dialog) {
    for (bool closable : {false, true}) {
        UpgradeDlg* dialog = show(UpgradeDlg::create(closable));
        EXPECT_EQ(findPicture(dialog, "ic_upgrade.png")->getPosition(), Vec2(600 - 160, 400));
        engine::MenuItemSprite* upgrade = findButton(dialog, "bt_upgrade_nor.png");
        EXPECT_EQ(upgrade->getPosition(), Vec2(600, 200));
        // The two buttons must sit under different parents. The lookup runs for both values of
        // closable, so the close button has to exist even in a dialog that may not be closed.
        EXPECT_NE(upgrade->getParent(), findButton(dialog, "bt_dlg_close_nor.png")->getParent());
        // Several presses in a row, since the dialog must outlast more than the first.
        for (int press = 0; press < 3; ++press) {
            tapOnBackground({600, 200});
        }
        EXPECT_TRUE(inScene(dialog)) << closable;
        // Removed by hand because the button leaves it standing, and the next round opens another.
        dialog->exit(true);
        input.stepFrames(1);
    }
}

TEST_F(LoginDialogsTest, an_upgrade_prompt_posts_the_social_tip_request_however_it_goes) {
    struct Case {
        const char* name;
        std::function<void(UpgradeDlg*)> close;
    };
    const Case cases[] = {
        {"close button", [this](UpgradeDlg*) { tapOnBackground({1190, 790}); }},
        {"back key", [this](UpgradeDlg*) { input.pressBack(); }},
        {"exit", [](UpgradeDlg* dialog) { dialog->exit(true); }},
        {"its scene replaced", [](UpgradeDlg*) { Director::getInstance()->replaceScene(engine::Scene::create()); }},
    };
    // Watched once for the whole loop; calls is cleared in each round, so a round sees only its
    // own post.
    watch(UpgradeDlg::MSG_SHOW_FB_DLG);
    for (const Case& c : cases) {
        calls.clear();
        // One case replaces the running scene, so the fixture's pointer is taken afresh in each
        // round.
        scene = Director::getInstance()->getRunningScene();
        UpgradeDlg* dialog = show(UpgradeDlg::create(true));
        // Opening the prompt must post nothing, or the count after closing would prove little.
        EXPECT_TRUE(calls.empty()) << c.name;
        c.close(dialog);
        // A replaced scene is only swapped in with the next frame, so the dialog's leaving shows
        // after this step.
        input.stepFrames(1);
        EXPECT_EQ(calls, std::vector<std::string>{"MSG_SHOW_FB_DLG"}) << c.name;
    }
}

TEST_F(LoginDialogsTest, the_maintenance_notice_ends_the_game_on_ok_and_stays) {
    MaintainDlg* dialog = show(MaintainDlg::create());
    EXPECT_EQ(findPicture(dialog, "ic_under_maintenance.png")->getPosition(), Vec2(600, 500));
    EXPECT_EQ(findButton(dialog, "bt_ok_nor.png")->getPosition(), Vec2(600, 400 - 120));
    tapOnBackground({600, 280});
    // Ending the game is asked of the director, and the dialog must not close itself as well: it
    // stays up until the game is gone.
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_TRUE(inScene(dialog));
}

TEST_F(LoginDialogsTest, the_download_failure_names_what_failed) {
    struct Case {
        bool unzipFailed;
        const char* shown;
        const char* notShown;
    };
    const Case cases[] = {
        {false, "ic_download_failed_storage.png", "ic_download_failed.png"},
        {true, "ic_download_failed.png", "ic_download_failed_storage.png"},
    };
    for (const Case& c : cases) {
        DownloadErrDlg* dialog = show(DownloadErrDlg::create(nullptr, 2, c.unzipFailed));
        // Stops the test here if the picture is missing, because the next line reads its position.
        ASSERT_NE(findPicture(dialog, c.shown), nullptr) << c.shown;
        EXPECT_EQ(findPicture(dialog, c.shown)->getPosition(), Vec2(600, 530));
        // With unzipFailed false the storage picture is the one shown, with true the general one;
        // the two must not appear together.
        EXPECT_EQ(findPicture(dialog, c.notShown), nullptr) << c.shown;
        EXPECT_EQ(findButton(dialog, "bt_tryagain_nor.png")->getParent()->getLocalZOrder(), 3);
        dialog->exit(true);
        input.stepFrames(1);
    }
}

TEST_F(LoginDialogsTest, try_again_posts_the_retry_once_and_closes) {
    watch(DownloadErrDlg::MSG_RETRY_DOWNLOAD);
    DownloadErrDlg* dialog = show(DownloadErrDlg::create(nullptr, 2, true));
    // x is 1200 - 420 = 780, the mirror image of the lobby button tapped at 420 in the next test.
    tapOnBackground({1200 - 420, 224});
    EXPECT_EQ(calls, std::vector<std::string>{"MSG_RETRY_DOWNLOAD"});
    EXPECT_FALSE(inScene(dialog));
}

TEST_F(LoginDialogsTest, go_to_lobby_starts_a_fresh_lobby_loading_from_the_root_without_the_machine) {
    SlotTheme* machine = SlotTheme::create("ocean");
    Director* director = Director::getInstance();
    engine::Scene* top = engine::Scene::create();
    // A second scene on the stack makes the return to the root visible: the depth has to fall back
    // to 1.
    director->pushScene(top);
    // The pushed scene takes over with the next frame, and the dialog has to open in the running
    // one.
    input.stepFrames(1);
    DownloadErrDlg* dialog = DownloadErrDlg::create(machine, 4, false);
    top->addChild(dialog, 16);
    input.stepFrames(30);

    tapOnBackground({420, 224});
    // The 4 is the number given to create. The dialog was opened with a machine, yet the call must
    // carry none.
    EXPECT_EQ(calls, std::vector<std::string>{"goToLobby 4 none 0"});
    EXPECT_EQ(dialog->getParent(), top) << "it goes with its scene";
    // The scene change waits for this frame, which is why the dialog still had its parent just
    // before.
    input.stepFrames(1);
    EXPECT_EQ(director->getSceneStackDepth(), 1u);
    EXPECT_EQ(director->getRunningScene(), scene);
    // Gives back the test's own reference from create.
    machine->release();
}

} // namespace
