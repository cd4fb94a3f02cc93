// The lobby against the dev server (the ctest fixture's run, in
// KELVO_DEVSERVER_DIR), with the real Java side and the desktop program's
// resources, played with touches: the catalogue in the machine list, a
// machine entered from it and left again, the collect bonus paid by the
// server, and at its count the collect wheel in its place.
#include "LobbyOnDevserver.h"

#include "app/GameApplication.h"
#include "app/GameScene.h"
#include "app/Loading.h"
#include "app/ShellScreens.h"
#include "app/ThemeConfigDownload.h"
#include "app/DialogLayer.h"
#include "bonus/wheels/MegaWheel.h"
#include "bonus/wheels/RespinDialogs.h"
#include "core/Utils.h"
#include "dialogs/ShellDialogs.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/storage/FileUtils.h"
#include "lobby/LobbyExtras.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyScreen.h"
#include "lobby/LobbyState.h"
#include "native/CollectWheelOpener.h"
#include "play/PlayScreen.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "state/LevelInfo.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/BoughtWheelRespin.h"
#include "support/DevserverPlayer.h"
#include "support/DevserverTestRoute.h"
#include "support/JvmTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Director;
using slots_kelvo::LobbyMainLayer;
using slots_kelvo::LobbyScene;
using slots_kelvo::SlotsController;

::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(kelvo_test::JvmTestEnvironment::withOwnDataFolder());

// Runs the real application against the dev server and steers it with touches, while the tests
// compare three views of the same player: the client's Me, the label on screen and the server's
// own record. The controller and the lobby's extras are shared by the whole process, so TearDown
// has to put them back for the next test.
class LobbyDevserverTest : public LobbyOnDevserver {
protected:
    void SetUp() override {
        LobbyOnDevserver::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check a
        // skipped test would go on to build its player.
        if (IsSkipped()) {
            return;
        }
        player = std::make_unique<DevserverPlayer>();
    }
    // The order matters. Downloads end while the base's set-up is still there, and the controller
    // goes last because the Me and the themes that the tests point at belong to it. A wait that
    // times out is not reported here, and the teardown goes on.
    void TearDown() override {
        // A machine's configuration download still under way ends first.
        runFramesUntil([] { return slots_kelvo::ThemeConfigDownload::inFlight() == 0; });
        LobbyOnDevserver::TearDown();
        slots_kelvo::LobbyExtras::get() = slots_kelvo::LobbyExtras::standard();
        SlotsController::destroyInstance();
    }

    // Gives null both when no child has the tag and when the child is of another type, so one null
    // check in the caller covers both.
    static LobbyMainLayer* layerOf(LobbyScene* lobby) {
        return dynamic_cast<LobbyMainLayer*>(lobby->getChildByTag(LobbyScene::MAIN_LAYER_TAG));
    }
    // Two frames let the tap be handled before the caller looks. Whatever needs a reply from the
    // server takes longer and is awaited with runFramesUntil.
    void tapCentreOf(engine::Node* node) {
        touch(node);
        frames(2);
    }

    // Null in a skipped test. It reads the player as the server holds it, without going through
    // the client's Me.
    std::unique_ptr<DevserverPlayer> player;
};

TEST_F(LobbyDevserverTest, the_lobby_lists_the_catalogue_enters_a_machine_with_a_tap_and_comes_back) {
    slots_kelvo::GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // Lobbies are told apart by their entry value: -1 for the one that the launch leads to, a
    // machine's index for one come back to.
    LobbyScene* lobby = waitForLobby(-1);
    ASSERT_NE(lobby, nullptr);
    LobbyMainLayer* layer = layerOf(lobby);
    ASSERT_NE(layer, nullptr);

    const auto& themes = SlotsController::getInstance()->getThemes();
    ASSERT_FALSE(themes.empty());
    // The list has one entry more than the catalogue, so 10 themes make 11 items. Entries 0 to 9
    // are then the themes in catalogue order, which the loop checks by tag.
    ASSERT_EQ(layer->getMachineList()->getItems().size(), themes.size() + 1);
    for (size_t i = 0; i < themes.size(); ++i) {
        EXPECT_EQ(layer->getMachineEntry(static_cast<int>(i))->getName(), themes.at(i)->tag);
    }
    EXPECT_EQ(layer->coinLabel->getString(),
              slots_kelvo::Utils::toStringWithComma(SlotsController::getInstance()->getMe()->coins));

    // The first machine is open at every level; its package is not on this new device.
    slots_kelvo::SlotTheme* first = themes.at(0);
    // The rest of the test needs the package to be missing. If it were already on the device there
    // would be nothing to download, so the test stops here instead of timing out later.
    ASSERT_TRUE(first->needDownload());
    tapCentreOf(layer->getMachineEntry(0));
    slots_kelvo::Loading* loading = nullptr;
    // The condition acts as well as looks. On each pass it taps the download offer if one is up,
    // then looks for Loading as the first child of a running GameScene. Until then the cast gives
    // null, and the check for children keeps at(0) off an empty scene.
    ASSERT_TRUE(runFramesUntil([this, &loading] {
        // The lobby offers the download first; the player takes it.
        if (engine::MenuItem* download = downloadOfferButton()) {
            tapCentreOf(download);
        }
        auto* scene = dynamic_cast<slots_kelvo::GameScene*>(Director::getInstance()->getRunningScene());
        loading = scene && !scene->getChildren().empty()
                      ? dynamic_cast<slots_kelvo::Loading*>(scene->getChildren().at(0))
                      : nullptr;
        return loading != nullptr;
    })) << "no machine loading began";
    // The machine's loading asks for its configuration and, the package
    // missing, downloads it into the machine's folder.
    EXPECT_EQ(loading->getStoragePath(), engine::FileUtils::getInstance()->getWritablePath() + first->tag);
    // The machine's fonts folder has to be at the front, so that it is searched before the folders
    // already listed.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().front(), loading->getStoragePath() + "/fonts/");

    // Leaving the machine loads the lobby again with its index.
    slots_kelvo::Loading::goToLobby(first->index, nullptr, slots_kelvo::PENDING_ACTION_NONE);
    LobbyScene* back = waitForLobby(first->index);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(slots_kelvo::LobbyState::entryValue, first->index);
}

TEST_F(LobbyDevserverTest, the_collect_bonus_is_paid_by_the_server_and_shown_as_it_stored_it) {
    slots_kelvo::GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    ASSERT_NE(waitForLobby(-1), nullptr);
    // The route changes the player on the server. The client still holds the old waiting time
    // until it reads the player again.
    ASSERT_EQ(askTestRoute("casino.testHandler.makeCollectDue"), 200);
    // A new arrival reads the player again, its bonus due now.
    slots_kelvo::Loading::goToLobby(2, nullptr, slots_kelvo::PENDING_ACTION_NONE);
    LobbyScene* lobby = waitForLobby(2);
    ASSERT_NE(lobby, nullptr);
    LobbyMainLayer* layer = layerOf(lobby);
    SlotsController* controller = SlotsController::getInstance();
    slots_kelvo::Me* me = controller->getMe();
    // Zero or less means the bonus is due; a positive value is the time still to wait.
    ASSERT_LE(me->collectCoinLeftTime, 0);
    ASSERT_TRUE(layer->collectItem->isEnabled());
    const long long before = me->coins;
    // The expected pay is the specialBonus in the row of the player's present level. With 1000
    // coins and a specialBonus of 500, both the client and the server must end at 1500.
    const slots_kelvo::LevelInfo* row = controller->getLevelInfo(static_cast<unsigned int>(me->xpLevel));
    ASSERT_NE(row, nullptr);

    tapCentreOf(layer->collectItem);
    // Waits for a change of whatever size, so a wrong amount fails in the comparison below, with
    // both numbers printed, and not as a timeout.
    ASSERT_TRUE(runFramesUntil([me, before] { return me->coins != before; })) << "no collect reply";
    EXPECT_EQ(me->coins, before + row->specialBonus);
    EXPECT_GT(me->collectCoinLeftTime, 0);
    EXPECT_FALSE(layer->collectItem->isEnabled());
    // The counter runs up to the new total over a number of frames, so its text is compared only
    // after they have passed.
    frames(240);
    EXPECT_EQ(layer->coinLabel->getString(), slots_kelvo::Utils::toStringWithComma(me->coins));
    EXPECT_EQ(player->serverCoins(), before + row->specialBonus);
}

TEST_F(LobbyDevserverTest, the_collect_wheel_at_its_count_pays_what_the_server_stored_and_the_counter_shows_it) {
    // Installed before the launch, so the wheel's opener is in place before the first lobby
    // exists.
    slots_kelvo::installCollectWheel();
    slots_kelvo::GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    ASSERT_NE(waitForLobby(-1), nullptr);
    SlotsController* controller = SlotsController::getInstance();
    // This pointer is kept across all the arrivals below, which relies on each new reading of the
    // player filling the same Me object.
    slots_kelvo::Me* me = controller->getMe();
    // Plain collects from the lobby bring the count to the wheel's turn; each
    // arrival reads the player again, the bonus made due, and is told from
    // the lobby before it by its value.
    LobbyScene* lobby = nullptr;
    // The value goes 2, 3, 2, 3, so each arrival differs from the one before it. The loop has no
    // condition of its own: it ends at the break or at a failed assertion.
    for (int arrival = 2;; arrival = 5 - arrival) {
        ASSERT_EQ(askTestRoute("casino.testHandler.makeCollectDue"), 200);
        slots_kelvo::Loading::goToLobby(arrival, nullptr, slots_kelvo::PENDING_ACTION_NONE);
        lobby = waitForLobby(arrival);
        ASSERT_NE(lobby, nullptr);
        ASSERT_LE(me->collectCoinLeftTime, 0);
        const int count = me->collectCoinCount;
        // The break comes after the bonus was made due and the lobby was reached, so the loop
        // leaves a lobby whose next collect is the wheel's. From a count of 0 and a limit of N,
        // that makes N plain collects and N + 1 arrivals.
        if (count >= LobbyMainLayer::WHEEL_COLLECT_COUNT) {
            break;
        }
        const long long before = me->coins;
        tapCentreOf(layerOf(lobby)->collectItem);
        ASSERT_TRUE(runFramesUntil([me, count] { return me->collectCoinCount == count + 1; })) << "plain collect " << count;
        EXPECT_GT(me->coins, before);
    }
    // The loop stops at the limit or above it; this demands exactly the limit.
    ASSERT_EQ(me->collectCoinCount, LobbyMainLayer::WHEEL_COLLECT_COUNT);
    LobbyMainLayer* layer = layerOf(lobby);

    std::vector<std::string> replies;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<engine::EventListenerCustom*> listeners;
    // Each listener copies its event's name, because the loop variable moves on, but refers to the
    // shared list, so the order of the replies is kept.
    for (const char* event : {"collectCB", "updateCB"}) {
        listeners.push_back(dispatcher->addCustomEventListener(
            event, [&replies, event](engine::EventCustom*) { replies.push_back(event); }));
    }
    const long long before = player->serverCoins();
    tapCentreOf(layer->collectItem);
    slots_kelvo::MegaWheel* wheel = nullptr;
    // Having the wheel in the scene is not enough: the wait also asks for its spin button, which
    // the loop below taps.
    ASSERT_TRUE(runFramesUntil([&wheel] {
        engine::Scene* scene = Director::getInstance()->getRunningScene();
        wheel = scene && !scene->getChildren().empty()
                    ? dynamic_cast<slots_kelvo::MegaWheel*>(scene->getChildren().at(0))
                    : nullptr;
        return wheel && wheel->getSpinButton();
    })) << "the collect button did not open the wheel";
    ASSERT_NE(wheel->getRespinOffer(), nullptr) << "the server's respin offer";

    // The first spin is the free one and the second is bought. A fatal failure inside the buying
    // helper only returns from the helper, so the macro is needed to stop this test too.
    for (int spin = 0; spin < 2; ++spin) {
        if (spin > 0) {
            ASSERT_NO_FATAL_FAILURE(buyMegaWheelRespin());
        }
        // Read anew before each spin, since the score adds up over both. After a first win of 300,
        // the second wait ends only above 300.
        const long long accumulated = wheel->getAccuScore();
        tapCentreOf(wheel->getSpinButton());
        ASSERT_TRUE(runFramesUntil([&] { return wheel->getAccuScore() > accumulated; })) << "spin " << spin;
        frames(90);
        tapCentreOf(wheel->getCollectButton());
        frames(30);
    }
    // Comparing the whole list checks the number and the order: the first spin is stored as a
    // collect, the bought one as an update.
    EXPECT_EQ(replies, (std::vector<std::string>{"collectCB", "updateCB"}));
    // The listeners refer to the local list of replies, so they are removed before it goes out of
    // scope.
    for (engine::EventListenerCustom* listener : listeners) {
        dispatcher->removeEventListener(listener);
    }
    const slots_kelvo::ValueMap stored = player->serverUser();
    EXPECT_EQ(stored.at("collectCoinCount").asInt(), 0) << "the wheel's first spin collects, and the count starts again";
    const long long coins = stored.at("coins").asLongLong();
    // With wins of 300 and 500 the score is 800, and the server must hold exactly 800 more than
    // before the wheel opened.
    EXPECT_EQ(coins, before + wheel->getAccuScore());

    // Out through the respin offer without buying.
    tapCentreOf(wheel->getCloseButton());
    frames(30);
    slots_kelvo::MegaWheelDialog* offer = nullptr;
    for (engine::Node* child : wheel->getChildren()) {
        offer = offer ? offer : dynamic_cast<slots_kelvo::MegaWheelDialog*>(child);
    }
    ASSERT_NE(offer, nullptr);
    engine::Node* noThanks = nullptr;
    // Walks the dialog's node tree and keeps the first node with the close tag, at whatever depth
    // it sits.
    offer->visit([&noThanks](engine::Node* node, const engine::AffineTransform&) {
        if (!noThanks && node->getTag() == slots_kelvo::DialogLayer::CLOSE_ITEM_TAG) noThanks = node;
    });
    ASSERT_NE(noThanks, nullptr);
    tapCentreOf(noThanks);
    // The very same lobby object must be running again, not a new one, and so the layer pointer
    // taken earlier can still be used.
    ASSERT_TRUE(runFramesUntil([lobby] { return Director::getInstance()->getRunningScene() == lobby; }));
    EXPECT_EQ(me->coins, coins);
    const std::string shown = slots_kelvo::Utils::toStringWithComma(coins);
    // The result of the wait is not checked, because the comparison after it reports a timeout
    // with both texts.
    runFramesUntil([layer, &shown] { return layer->coinLabel->getString() == shown; });
    EXPECT_EQ(layer->coinLabel->getString(), shown);
}

} // namespace
