// A tournament played from the game's start-up against the dev server: the
// room list, a join, spins in the room while the simulated players race,
// the room's own end, the result dialog, one claim and the history.
#include "app/DialogLayer.h"
#include "app/GameApplication.h"
#include "app/ShellScreens.h"
#include "core/Utils.h"
#include "dialogs/LiveEndDlg.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "live/LiveLayer.h"
#include "live/LiveScreens.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "play/SlotsButtonLayer.h"
#include "server/SlotsKelvoClient.h"
#include "state/LiveHistoryInfo.h"
#include "state/LivePlayerInfo.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotTheme.h"
#include "support/DevserverPlayer.h"
#include "support/DevserverTestRoute.h"
#include "support/EngineFrames.h"
#include "support/GameOnDevserver.h"
#include "support/JvmTestEnvironment.h"
#include "support/LaunchToLobby.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Director;
using slots_kelvo::LiveLayer;
using slots_kelvo::LiveRoomInfo;

::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(kelvo_test::JvmTestEnvironment::withOwnDataFolder());

// The room's tournament, in the server's time: long enough for a few spins.
constexpr int kRoomMs = 45000;
// With the player that makes four in the room, so the rank lies between 1 and 4 and is always
// among the ten that pay.
constexpr int kBots = 3;
// Guards against hanging, not time limits.
constexpr auto kSessionGuard = std::chrono::seconds(90);
// Longer than the 45 seconds the room runs, because the result can only follow the room's end and
// its settlement.
constexpr auto kEndGuard = std::chrono::seconds(120);
// Also bounds the touches, at twice this number, so touches that start no spin can't keep the loop
// going.
constexpr int kSpinLimit = 40;

// The screens are driven by touches and frames, while DevserverPlayer looks at the same account
// from the server's side, so what the game shows can be checked against what was booked.
class LiveDevserverTest : public GameOnDevserver {
protected:
    void SetUp() override {
        GameOnDevserver::SetUp();
        // A skip in the base set-up only returns from that function, so it has to be checked here
        // before anything is built on the server.
        if (IsSkipped()) {
            return;
        }
        // The callback named here is the one the test later waits for through ask().
        player = std::make_unique<DevserverPlayer>(std::initializer_list<const char*>{"claimTournamentPrizeCB"});
        usePlaceholderArt();
        installPlayAndDialogs();
        slots_kelvo::installLiveScreens(slots_kelvo::shellScreens());
        // The counters only go up. A spin is followed by comparing them with the values read just
        // before its touch.
        countPosts("MSG_ALLACTION_STOPPED", allStopped);
        countPosts("MSG_ON_SPIN_STARTED", spinStarts);
    }

    // What a player closes while playing: an offer by its close corner, a dialog by its OK or close button,
    // the level-up panel by its collect button, but never the tournament
    // result; true when something was closed.
    bool closeOtherDialog() {
        // Closes at most one thing a call, offers first. Callers repeat it every frame until it
        // returns false, since one dialog may give way to another.
        if (closeOffer()) {
            return true;
        }
        engine::MenuItem* way = nullptr;
        // The walk only picks the item and the touch comes after it, so the node tree isn't
        // changed while it is visited. With several matches the last one visited wins.
        Director::getInstance()->getRunningScene()->visit([&way](engine::Node* node, const engine::AffineTransform&) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
            auto* normal = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
            // Buttons inside the result dialog are passed over, otherwise the prize dialog could
            // be closed before the test has read and claimed it.
            if (!item || !shownAndEnabled(item) || insideResult(item)) {
                return;
            }
            // A normal image that isn't a sprite gives an empty name, so such an item can qualify
            // only by its close tag.
            const std::string picture = normal ? normal->getPictureName() : std::string();
            const bool accept = picture == "bt_ok_nor.png" || picture == "bt_collect_nor.png" ||
                                picture == "bt_new_game_unlocked_continue_nor.png";
            const bool close = item->getTag() == slots_kelvo::DialogLayer::CLOSE_ITEM_TAG;
            if (accept || close) {
                way = item;
            }
        });
        if (way) {
            touch(way);
        }
        return way != nullptr;
    }
    static bool shownAndEnabled(engine::MenuItem* item) {
        if (!item->isEnabled()) {
            return false;
        }
        // An item can be visible itself while a parent is hidden, so the whole chain up to the
        // scene has to be visible.
        for (engine::Node* node = item; node; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    }
    // Starts at the node itself and climbs to the root, so a button nested at any depth in the
    // result dialog is recognised.
    static bool insideResult(engine::Node* node) {
        for (; node; node = node->getParent()) {
            if (dynamic_cast<slots_kelvo::LiveEndDlg*>(node)) {
                return true;
            }
        }
        return false;
    }
    template <typename T>
    static T* runningChild() {
        // Looks at direct children of the scene only and returns the first of the type. Without a
        // running scene, or without a match, the result is null.
        engine::Scene* scene = Director::getInstance()->getRunningScene();
        T* found = nullptr;
        for (engine::Node* child : scene ? scene->getChildren() : engine::Vector<engine::Node*>()) {
            found = found ? found : dynamic_cast<T*>(child);
        }
        return found;
    }
    // Searches the whole tree, unlike runningChild, so the dialog is found wherever it hangs. Null
    // means it isn't up yet.
    static slots_kelvo::LiveEndDlg* resultDialog() {
        slots_kelvo::LiveEndDlg* found = nullptr;
        if (engine::Scene* scene = Director::getInstance()->getRunningScene()) {
            scene->visit([&found](engine::Node* node, const engine::AffineTransform&) {
                found = found ? found : dynamic_cast<slots_kelvo::LiveEndDlg*>(node);
            });
        }
        return found;
    }
    static std::vector<std::string> labelTexts(engine::Node* root) {
        std::vector<std::string> texts;
        root->visit([&texts](engine::Node* node, const engine::AffineTransform&) {
            if (auto* label = dynamic_cast<engine::Label*>(node)) {
                texts.push_back(label->getString());
            }
        });
        return texts;
    }
    void openRoom(const std::string& roomId) {
        // A fatal assertion leaves only this helper, so the caller wraps it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(askTestRoute("casino.testHandler.openRoom",
                               json_pack("{s:s,s:i,s:i,s:i,s:i}", "roomId", roomId.c_str(), "status", 1, "seats", 10,
                                         "duration", kRoomMs, "bots", kBots)),
                  200);
    }
    // Leaves out the player's own entry, so a difference between two of these maps comes from the
    // simulated players and not from the test's spins.
    static std::map<int64_t, int64_t> botPoints(LiveRoomInfo* room) {
        std::map<int64_t, int64_t> points;
        for (slots_kelvo::LivePlayerInfo* player : room->players) {
            if (!player->me) {
                points[player->userId] = player->points;
            }
        }
        return points;
    }

    std::unique_ptr<DevserverPlayer> player;
    int allStopped = 0;
    int spinStarts = 0;
};

TEST_F(LiveDevserverTest, a_room_joined_and_played_to_its_end_pays_its_prize_once_and_shows_claimed_in_the_history) {
    slots_kelvo::GameApplication application;
    ASSERT_NE(launchToLobby(application), nullptr) << "the lobby was never reached";
    int quietFrames = 0;
    ASSERT_TRUE(runFramesUntil([this, &quietFrames] {
        // Each closed dialog sets the count back to 0, so the lobby must stay quiet for 61 frames
        // in a row before the test goes on.
        quietFrames = closeOtherDialog() ? 0 : quietFrames + 1;
        return quietFrames > 60;
    }));
    // The time in the id keeps this room apart from those of earlier runs that the server may
    // still list.
    const std::string roomId = "live-race-" + std::to_string(std::time(nullptr));
    ASSERT_NO_FATAL_FAILURE(openRoom(roomId));

    // The lobby's tournament button opens the room list, polled until it
    // carries the new room; its tile is tapped.
    engine::MenuItem* tournaments = nullptr;
    auto findButton = [&tournaments](engine::Node* node, const engine::AffineTransform&) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (item && item->getTag() == slots_kelvo::LobbyMainLayer::TOURNAMENT_TAG) {
            tournaments = item;
        }
    };
    Director::getInstance()->getRunningScene()->visit(findButton);
    ASSERT_NE(tournaments, nullptr) << "the lobby shows no tournament button";
    touch(tournaments);
    LiveLayer* live = nullptr;
    int index = -1;
    // The layer and the index are looked up afresh each frame, because rooms can move when the
    // list reloads. The busy dialog has to be gone too, or it would be in the way of the tap.
    ASSERT_TRUE(runFramesUntil([&] {
        live = runningChild<LiveLayer>();
        index = -1;
        for (size_t i = 0; live && live->roomList && i < live->rooms.size(); ++i) {
            if (live->rooms.at(i)->id == roomId && live->rooms.at(i)->playable) {
                index = static_cast<int>(i);
            }
        }
        return index >= 0 && !live->getChildByTag(LiveLayer::BUSY_DIALOG_TAG);
    }, kSessionGuard)) << "the room list never showed the room as playable";
    // Scrolls to the end of the list to bring the tile into view, and the frames let it settle
    // before it is touched.
    live->roomList->jumpToRight();
    input.stepFrames(2);
    // The list has one item ahead of the rooms, so room 0 is item 1.
    engine::Node* tile = live->roomList->getItem(index + 1);
    ASSERT_NE(tile, nullptr);
    touch(tile);

    slots_kelvo::PlayScene* play = nullptr;
    ASSERT_TRUE(runFramesUntil([&] {
        play = dynamic_cast<slots_kelvo::PlayScene*>(Director::getInstance()->getRunningScene());
        // The machine may first have to be downloaded. The offer can appear at any time during the
        // wait, so it is looked for in each frame.
        if (engine::MenuItem* download = downloadOfferButton()) {
            touch(download);
        }
        return play != nullptr;
    }, kSessionGuard)) << "the room's machine was never entered";
    auto* bar = runningChild<slots_kelvo::SlotsButtonLayer>();
    ASSERT_NE(bar, nullptr);
    slots_kelvo::SlotTheme* machine = slots_kelvo::PlayScreenState::theme;
    ASSERT_NE(machine, nullptr);
    LiveRoomInfo* room = machine->getLiveRoom();
    ASSERT_NE(room, nullptr);
    // The room is read long after the machine may have let go of it, up to the result dialog, so
    // the test keeps a reference until it has copied what it needs.
    room->retain();
    EXPECT_EQ(room->id, roomId);
    EXPECT_EQ(room->liveState, 1);
    ASSERT_TRUE(runFramesUntil([&] { return !room->players.empty(); })) << "the standings never came";
    const std::map<int64_t, int64_t> startPoints = botPoints(room);
    // Checked before the first spin: with no simulated players in the map, the later comparison
    // would say nothing about them.
    EXPECT_EQ(startPoints.size(), static_cast<size_t>(kBots));

    // Spins while the tournament runs, until the player has points.
    int spins = 0;
    int64_t myPoints = 0;
    int touches = 0;
    // Goes on until the player has points and at least three spins are done. The end of the
    // tournament, 40 spins or 79 touches stop it sooner.
    while (room->liveState == 1 && (myPoints == 0 || spins < 3) && spins < kSpinLimit && ++touches < 2 * kSpinLimit) {
        // The button counts as ready only in a frame where nothing had to be closed, as a dialog
        // could otherwise take the touch. The end of the tournament also ends this wait.
        if (!runFramesUntil([&] { return room->liveState != 1 || (!closeOtherDialog() && bar->spinItem->isEnabled()); },
                            kSessionGuard) ||
            room->liveState != 1) {
            break;
        }
        // Both counters are read before the touch, so a start or stop left over from the previous
        // spin isn't taken for this one.
        const int stoppedBefore = allStopped;
        const int startsBefore = spinStarts;
        touch(bar->spinItem);
        if (!runFramesUntil([&] { return spinStarts > startsBefore || room->liveState != 1; })) {
            continue; // the touch started nothing: the player looks again
        }
        // The wait ended because the tournament did, with no spin under way, so there is none to
        // count or wait for.
        if (spinStarts == startsBefore) {
            break;
        }
        ++spins;
        // A started spin is followed to its stop even if the tournament ends meanwhile. Dialogs
        // are closed along the way because they can hold the spin up.
        ASSERT_TRUE(runFramesUntil([&] {
            closeOtherDialog();
            return allStopped > stoppedBefore;
        }, kSessionGuard)) << "spin " << spins << " never ended";
        for (slots_kelvo::LivePlayerInfo* player : room->players) {
            if (player->me) {
                // Keeps the highest value seen, so standings that arrive late or lower don't undo
                // points already won.
                myPoints = std::max(myPoints, player->points);
            }
        }
    }
    ASSERT_GT(spins, 0) << "the tournament ended before a spin";
    // The points are compared as a whole map, so a change for a single simulated player is enough.
    EXPECT_NE(botPoints(room), startPoints) << "the simulated players' points never moved";

    // The room ends by itself; the result dialog follows the settlement.
    slots_kelvo::LiveEndDlg* result = nullptr;
    // Other dialogs may come up first and are closed, while closeOtherDialog leaves the result
    // itself alone.
    ASSERT_TRUE(runFramesUntil([&] {
        closeOtherDialog();
        result = resultDialog();
        return result != nullptr;
    }, kEndGuard)) << "no result dialog after the room's end (live state " << room->liveState << ")";
    EXPECT_EQ(room->liveState, 0);
    EXPECT_GT(room->myRank, 0);
    EXPECT_LE(room->myRank, kBots + 1);
    // Copied before the release below, after which the room must not be touched.
    const int64_t historyId = room->historyId;
    const long long prize = room->myPrize;
    const int32_t rank = room->myRank;
    room->release();
    ASSERT_GT(prize, 0) << "rank " << rank << " of a room paying ten ranks won nothing";
    ASSERT_NE(result->claimItem, nullptr);
    const std::vector<std::string> shown = labelTexts(result);
    // The dialog shows the rank with a number sign, "#2" for rank 2, and the prize as plain digits
    // with commas.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "#" + slots_kelvo::Utils::toStringWithComma(rank)), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), slots_kelvo::Utils::toStringWithComma(prize)), shown.end());

    // Read from the server after the last spin has stopped and before the claim, so the difference
    // afterwards is the prize alone.
    const long long before = player->serverCoins();
    // Gives the dialog time to settle, so the touch lands on the claim button.
    input.stepFrames(30);
    touch(result->claimItem);
    ASSERT_TRUE(runFramesUntil([&] { return runningChild<LiveLayer>() != nullptr; }, kSessionGuard))
        << "the claim never led back to the room list";
    // An exact match: a claim booked twice would show as twice the prize.
    EXPECT_EQ(player->serverCoins(), before + prize);

    // A second claim of the same record is refused; the history shows it claimed.
    slots_kelvo::ValueMap again = player->ask("claimTournamentPrizeCB", [historyId] {
        // Goes straight to the client, since the dialog with its claim button is gone by now. The
        // reply comes back through the callback named above.
        slots_kelvo::SlotsKelvoClient::getInstance()->claimTournamentPrize(historyId);
    });
    EXPECT_NE(again["code"].asInt(), 200);
    live = runningChild<LiveLayer>();
    ASSERT_NE(live, nullptr);
    live->gotoPage(slots_kelvo::LIVE_PAGE_HISTORY);
    // The page loads after the switch, so the record may be absent or unclaimed in the first
    // frames. The wait ends only when it is both claimed and carries the same prize.
    EXPECT_TRUE(runFramesUntil([&] {
        live = runningChild<LiveLayer>();
        for (size_t i = 0; live && i < live->histories.size(); ++i) {
            slots_kelvo::LiveHistoryInfo* entry = live->histories.at(i);
            if (entry->id == historyId) {
                return entry->claimed && entry->prize == prize;
            }
        }
        return false;
    }, kSessionGuard)) << "the history never showed the prize claimed";
}

} // namespace
