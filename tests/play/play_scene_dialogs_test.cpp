/*
 * Drives a running play scene through the notifications that ask for dialogs, and checks which
 * dialog appears at which z and tag, what is posted back when one cannot be built, and how busy
 * and tournament dialogs go away. Each test starts on the ocean machine entered in SetUp, posts by
 * name through the shared NotificationCenter, then compares the scene's children, the log or the
 * posts recorded by watch(). Openers act within the post itself, while the answers to a failed
 * opening come later, so those tests must step frames before they look.
 */
#include "PlaySceneFixture.h"

#include "core/SpinResult.h"
#include "dialogs/CoinShop.h"
#include "dialogs/FreeCoinDlg.h"
#include "dialogs/FreeSpinEnd.h"
#include "dialogs/GameUnlocked.h"
#include "dialogs/LiveEndDlg.h"
#include "dialogs/LiveExpiredDlg.h"
#include "dialogs/LoadingLayer.h"
#include "dialogs/PayTable.h"
#include "dialogs/RateDlg.h"
#include "dialogs/SettingsDlg.h"
#include "dialogs/SpellInfo.h"
#include "dialogs/SpellShop.h"
#include "engine/runtime/Scheduler.h"
#include "state/LiveRoomInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::NotificationPayload;
using slots_kelvo::PlayScene;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SpinResult;

using DialogCheck = bool (*)(engine::Node*);
// A plain function once instantiated, so its address fits the DialogCheck column of a case table.
// A null node gives false, since dynamic_cast of null is null.
template <class Dialog>
bool isA(engine::Node* node) {
    return dynamic_cast<Dialog*>(node) != nullptr;
}

// Adds to the play fixture a scene already entered, a result recognised by its address, and a
// record of watched posts in the order they arrive.
class PlaySceneDialogsTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        played = play("ocean");
        // A fatal failure here makes gtest skip the test body, so the tests use `played` without
        // checking it again. TearDown still runs.
        ASSERT_NE(played, nullptr);
    }
    void TearDown() override {
        // The observers' lambdas hold this fixture's pointer. They must be gone before it is
        // destroyed, or a later post would write into a dead `posted`.
        NotificationCenter::getInstance()->removeAllObservers(&watcher);
        // Gives back the reference held since `new`. The object is reference counted, so it is
        // released and not deleted.
        result->release();
        PlaySceneFixture::TearDown();
    }

    // Writes down each post of `name`, and whether it carried the test's result.
    void watch(const char* name) {
        // `&watcher` is the key under which TearDown finds these observers again. `name` is kept
        // as a bare pointer, so it must outlive the fixture; the callers pass string literals.
        NotificationCenter::getInstance()->addObserver(
            &watcher,
            [this, name](const NotificationPayload& payload) {
                // The payload is matched by address, not by content: an equal but different result
                // would be written down by name alone. The test's own gives
                // "MSG_ONFREESPIN_DLG_END with the result".
                posted.push_back(std::string(name) + (payload.asObject() == result ? " with the result" : ""));
            },
            name);
    }
    // Counts direct children only; a node with the same tag deeper inside a dialog is not seen.
    int children(int tag) const {
        const auto& all = played->getChildren();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [tag](engine::Node* child) { return child->getTag() == tag; }));
    }
    static void post(const char* name) { NotificationCenter::getInstance()->postNotification(name); }

    // Set to null by the test that replaces the scene, because the pointer does not keep the scene
    // alive.
    PlayScene* played = nullptr;
    SpinResult* result = new SpinResult();
    std::vector<std::string> posted;

private:
    // Has no behaviour of its own; only its address matters, as the identity the observers are
    // registered under.
    struct Watcher : engine::Ref {};
    Watcher watcher;
};

// Each row posts one notification and finds the dialog by comparing the children before and after,
// so nodes the scene already had do not disturb the count.
TEST_F(PlaySceneDialogsTest, each_notification_opens_its_dialog_on_the_scene_or_says_what_it_cannot_open_yet) {
    struct Case {
        const char* notification;
        std::function<void(const char*)> post;
        // The dialog added at z 16 (with its tag), or the log line's mention.
        DialogCheck isDialog;
        // Compared for untagged dialogs too: one carrying BUSY_DIALOG_TAG by mistake could be
        // taken away by MSG_HIDE_LOADING.
        int tag;
        const char* logged;
    };
    // The rows share one signature, and these helpers choose the payload. The values are captured
    // by copy, because the returned lambdas outlive the helper call that made them.
    auto plain = [](const char* name) { NotificationCenter::getInstance()->postNotification(name); };
    auto withInt = [](int value) {
        return [value](const char* name) { NotificationCenter::getInstance()->postNotification(name, value); };
    };
    auto withText = [](const char* text) {
        return [text](const char* name) {
            NotificationCenter::getInstance()->postNotification(name, std::string(text));
        };
    };
    auto withResult = [this](const char* name) { NotificationCenter::getInstance()->postNotification(name, result); };
    // Reads the theme when the row is posted, not when the table is built.
    auto withMachine = [](const char* name) {
        NotificationCenter::getInstance()->postNotification(name, PlayScreenState::theme);
    };
    const int untagged = engine::Node::INVALID_TAG;
    // MSG_SHOW_SPELLSHOP stands twice because its opener has to work both without a payload and
    // with an int.
    const Case cases[] = {
        {"MSG_SHOW_SPELLSHOP", plain, isA<slots_kelvo::SpellShop>, untagged, nullptr},
        {"MSG_SHOW_SPELLSHOP", withInt(10009), isA<slots_kelvo::SpellShop>, untagged, nullptr},
        {"MSG_SHOW_COINSHOP", withText("playscene"), isA<slots_kelvo::CoinShop>, untagged, nullptr},
        {"MSG_SHOW_OUTOFCOIN", plain, isA<slots_kelvo::LoadingLayer>, PlayScene::BUSY_DIALOG_TAG, nullptr},
        {"MSG_SHOW_PAYTABLE", plain, isA<slots_kelvo::PayTable>, untagged, nullptr},
        {"MSG_SHOW_FREE_END_DLG", withResult, isA<slots_kelvo::FreeSpinEnd>, untagged, nullptr},
        {"MSG_SHOW_GAME_UNLOCK_DLG", withMachine, isA<slots_kelvo::GameUnlocked>, untagged, nullptr},
        {"MSG_SHOW_SETTINGS_DLG", plain, isA<slots_kelvo::SettingsDlg>, untagged, nullptr},
        {"MSG_SHOW_SPELLINFO", plain, isA<slots_kelvo::SpellInfo>, untagged, nullptr},
        {"MSG_SHOW_RATEUS", plain, isA<slots_kelvo::RateDlg>, untagged, nullptr},
        {"MSG_SHOW_LOADING", plain, isA<slots_kelvo::LoadingLayer>, PlayScene::BUSY_DIALOG_TAG, nullptr},
        {"MSG_SHOW_FREE_COIN_FAILED_DLG", withInt(4), isA<slots_kelvo::FreeCoinDlg>, untagged, nullptr},
    };
    for (const Case& c : cases) {
        // A copy, since the post changes the live child list. What is in the new list but not in
        // this copy was added by the post.
        const std::vector<engine::Node*> before(played->getChildren().begin(), played->getChildren().end());
        const std::string log = logOf([&] { c.post(c.notification); });
        std::vector<engine::Node*> added;
        for (engine::Node* child : played->getChildren()) {
            if (std::find(before.begin(), before.end(), child) == before.end()) {
                added.push_back(child);
            }
        }
        if (c.isDialog) {
            // Must be fatal: front() on an empty `added` would be undefined.
            ASSERT_EQ(added.size(), 1u) << c.notification;
            EXPECT_TRUE(c.isDialog(added.front())) << c.notification;
            EXPECT_EQ(added.front()->getLocalZOrder(), PlayScene::DIALOG_Z) << c.notification;
            EXPECT_EQ(added.front()->getTag(), c.tag) << c.notification;
        } else {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.notification << ": " << log;
            EXPECT_NE(log.find("not built yet"), std::string::npos) << c.notification << ": " << log;
        }
        // Walks `added` and not getChildren(), because removing a child changes that list. Without
        // the removal, dialogs would pile up from row to row.
        for (engine::Node* child : added) {
            played->removeChild(child, true);
        }
        stepFrame();
    }
}

// A session waiting for a dialog to be dismissed would stall if the dialog never opened, so the
// scene has to post the dismissal itself, and only after the asking post has returned.
TEST_F(PlaySceneDialogsTest, a_dialog_that_cannot_be_built_lets_the_session_go_on_on_a_later_frame) {
    struct Case {
        const char* name;
        const char* notification;
        engine::Ref* object;
        std::vector<std::string> answers;
    };
    // The last two rows use the same notification, with a machine and with null; both must be
    // answered, as the session waits either way.
    const Case cases[] = {
        {"free-spin summary", "MSG_SHOW_FREE_END_DLG", result, {"MSG_ONFREESPIN_DLG_END with the result"}},
        {"machine unlocked", "MSG_SHOW_GAME_UNLOCK_DLG", PlayScreenState::theme, {"MSG_ON_LEVELUP_DISMISSED"}},
        {"no machine to announce", "MSG_SHOW_GAME_UNLOCK_DLG", nullptr, {"MSG_ON_LEVELUP_DISMISSED"}},
    };
    // Both answers are watched throughout, so a row also fails when the other row's answer is
    // posted.
    for (const char* answer : {"MSG_ONFREESPIN_DLG_END", "MSG_ON_LEVELUP_DISMISSED"}) {
        watch(answer);
    }
    // Without their background no dialog can be shown.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("bg_common_dlg.png");
    for (const Case& c : cases) {
        posted.clear();
        const size_t children = played->getChildrenCount();
        NotificationCenter::getInstance()->postNotification(c.notification, c.object);
        EXPECT_EQ(played->getChildrenCount(), children) << c.name;
        EXPECT_TRUE(posted.empty()) << c.name << ": never inside the post that asked";
        stepFrame();
        // The answer may come on any of the three frames. As the whole vector is compared, an
        // answer given twice fails just like a missing one.
        stepFrame();
        stepFrame();
        EXPECT_EQ(posted, c.answers) << c.name;
    }
}

// The postponed answer belongs to the scene: once that scene is replaced, neither the answer nor
// its openers may act any more.
TEST_F(PlaySceneDialogsTest, a_scene_left_in_the_frame_that_asked_never_answers_nor_opens_again) {
    watch("MSG_ONFREESPIN_DLG_END");
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("bg_common_dlg.png");
    engine::Scene* next = engine::Scene::create();
    // Queued so that the request and the scene change happen in the same engine frame, leaving the
    // answer pending when the scene goes.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([this, next] {
        NotificationCenter::getInstance()->postNotification("MSG_SHOW_FREE_END_DLG", result);
        engine::Director::getInstance()->replaceScene(next);
    });
    // The old scene goes away in the coming frames, so the fixture's pointers are moved off it
    // before the first step.
    played = nullptr;
    scene = next;
    stepFrame();
    stepFrame();
    stepFrame();
    EXPECT_TRUE(posted.empty());
    // An opener still registered and adding to the running scene would put a busy dialog on
    // `next`, which was created empty.
    post("MSG_SHOW_LOADING");
    EXPECT_EQ(next->getChildrenCount(), 0u) << "the openers went with their scene";
}

// Busy dialogs are counted, not switched on and off: two adds need two hides, and a hide with none
// open does nothing and logs nothing.
TEST_F(PlaySceneDialogsTest, each_hide_takes_one_busy_dialog_away_whoever_added_it) {
    const std::string log = logOf([&] { post("MSG_HIDE_LOADING"); });
    EXPECT_EQ(children(PlayScene::BUSY_DIALOG_TAG), 0);
    EXPECT_EQ(log, "") << "nothing to remove is no fault";

    post("MSG_SHOW_LOADING");
    // Added by a direct call instead of a notification. Both ways use the same tag, so the count
    // goes 2, 1, 0 over the two hides.
    played->addBusyDialog();
    EXPECT_EQ(children(PlayScene::BUSY_DIALOG_TAG), 2);
    post("MSG_HIDE_LOADING");
    EXPECT_EQ(children(PlayScene::BUSY_DIALOG_TAG), 1);
    post("MSG_HIDE_LOADING");
    EXPECT_EQ(children(PlayScene::BUSY_DIALOG_TAG), 0);
}

TEST_F(PlaySceneDialogsTest, the_tournament_result_removes_the_busy_dialog_and_opens_at_most_once) {
    // No settlement is stored: the opener tries, and says it could not.
    post("MSG_SHOW_LOADING");
    // The busy dialog has to go even though the opening fails, or the player would stay behind it.
    std::string log = logOf([&] { post("MSG_SHOW_LIVE_END_DLG"); });
    EXPECT_EQ(children(PlayScene::BUSY_DIALOG_TAG), 0);
    EXPECT_NE(log.find("tournament result dialog could not be opened"), std::string::npos) << log;

    // One is open: two more results only take the busy dialogs away.
    played->addChild(engine::Node::create(), PlayScene::DIALOG_Z, PlayScene::LIVE_END_DLG_TAG);
    // A plain node with the tag stands for the open dialog, so the guard has to go by tag and not
    // by type. Two busy dialogs and two results must leave no busy dialog and still one tagged
    // node.
    post("MSG_SHOW_LOADING");
    post("MSG_SHOW_LOADING");
    log = logOf([&] {
        post("MSG_SHOW_LIVE_END_DLG");
        post("MSG_SHOW_LIVE_END_DLG");
    });
    EXPECT_EQ(children(PlayScene::BUSY_DIALOG_TAG), 0);
    EXPECT_EQ(children(PlayScene::LIVE_END_DLG_TAG), 1);
    // Finding a dialog already open is not a failure, so nothing is logged, unlike the first half.
    EXPECT_EQ(log.find("tournament result"), std::string::npos) << log;
}

TEST_F(PlaySceneDialogsTest, the_tournament_dialogs_open_over_the_scene_from_the_machines_room) {
    auto* room = new slots_kelvo::LiveRoomInfo();
    room->liveState = 0;
    room->myRank = 2;
    room->myPrize = 5000;
    PlayScreenState::theme->setLiveRoom(room);
    // Drops the test's own reference; from here the room lives by the one the theme holds.
    room->release();
    post("MSG_SHOW_LIVE_END_DLG");
    ASSERT_EQ(children(PlayScene::LIVE_END_DLG_TAG), 1);
    EXPECT_TRUE(isA<slots_kelvo::LiveEndDlg>(played->getChildByTag(PlayScene::LIVE_END_DLG_TAG)));
    EXPECT_EQ(played->getChildByTag(PlayScene::LIVE_END_DLG_TAG)->getLocalZOrder(), PlayScene::DIALOG_Z);

    // The end dialog is still open at this point, so only children added after this copy count as
    // the expired dialog.
    const std::vector<engine::Node*> before(played->getChildren().begin(), played->getChildren().end());
    post("MSG_SHOW_LIVE_EXPIRED_DLG");
    int expired = 0;
    for (engine::Node* child : played->getChildren()) {
        const bool added = std::find(before.begin(), before.end(), child) == before.end();
        // `&&` binds tighter than `?:`, so this adds 1 only for a child that is both new and of
        // the right type.
        expired += added && isA<slots_kelvo::LiveExpiredDlg>(child) ? 1 : 0;
    }
    EXPECT_EQ(expired, 1);
}

} // namespace
