// The first lobby: its scene, who it shows, and the way back to the loading.
#include "app/GameScene.h"
#include "app/Loading.h"
#include "app/ShellScreens.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyScreen.h"
#include "lobby/MachineAccess.h"
#include "lobby/MachineList.h"
#include "engine/menu/MenuItem.h"
#include "server/ReplyConversion.h"
#include "server/SlotsKelvoClient.h"
#include "state/CommonConfig.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <chrono>
#include <initializer_list>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using engine::Director;
using slots_kelvo::LobbyMainLayer;
using slots_kelvo::LobbyScene;

// Each test runs against a gate address on a closed local port and builds what it needs by hand:
// pictures go into the Director's texture cache, the player and the catalogue into
// SlotsController, and the scene then comes from LobbyMainLayer::createScene or the installed
// factory. All three singletons are destroyed after each test, so neither a player record nor a
// picture reaches the next one.
class LobbyTest : public ::testing::Test {
protected:
    // The last argument of setenv makes it replace a value already in the environment, so a gate
    // configured on the developer's machine is not contacted.
    void SetUp() override { setenv("KELVO_GATE_URL", "http://127.0.0.1:1/gate.json", 1); }
    static void addPictures(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // The file name serves as the cache key, so the lobby finds the picture by name
            // without any file on disk.
            Director::getInstance()->getTextureCache()->addTexture(
                name, engine::Texture2D::create(name, engine::Size(200, 80)));
        }
    }
    // The reload button of the lobby's layer, or null.
    static engine::Node* reloadButton(LobbyMainLayer* layer) {
        // The button sits one level down, inside a child of the layer, so the tag is looked up in
        // each child and not on the layer itself.
        for (engine::Node* child : layer->getChildren()) {
            if (engine::Node* item = child->getChildByTag(LobbyMainLayer::RELOAD_BUTTON_TAG)) {
                return item;
            }
        }
        return nullptr;
    }
    void TearDown() override {
        // The controller and the client go first, while the Director still exists.
        slots_kelvo::SlotsController::destroyInstance();
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        Director::destroyInstance();
        unsetenv("KELVO_GATE_URL");
    }
};

TEST_F(LobbyTest, the_installed_lobby_carries_its_entry_value_and_shows_the_player) {
    // The scene is made through the installed factory here, not through createScene, so the test
    // also shows that the entry value 4 and the pending action pass through it unchanged.
    slots_kelvo::installLobbyScreen(slots_kelvo::shellScreens());
    slots_kelvo::SlotsController::getInstance()->parseMe(
        {{"deviceId", slots_kelvo::Value("dev-7")}, {"xpLevel", slots_kelvo::Value(12)},
         {"coins", slots_kelvo::Value(1234567LL)}});
    auto* lobby = dynamic_cast<LobbyScene*>(slots_kelvo::shellScreens().lobbyScene(4, slots_kelvo::PENDING_ACTION_LOGIN));
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->lobbyValue, 4);
    EXPECT_EQ(lobby->theme, nullptr);
    EXPECT_EQ(lobby->getPendingAction(), slots_kelvo::PENDING_ACTION_LOGIN);
    auto* layer = dynamic_cast<LobbyMainLayer*>(lobby->getChildByTag(LobbyMainLayer::TAG));
    ASSERT_NE(layer, nullptr);
    // The coins are shown with a comma between each group of three digits: 1234567 becomes
    // 1,234,567.
    EXPECT_EQ(layer->getPlayerLine(), "Player dev-7   Level 12   Coins 1,234,567");
}

TEST_F(LobbyTest, without_a_player_record_it_says_so) {
    // No parseMe call comes before this, so the controller has no player and the line falls back
    // to its fixed text.
    LobbyScene* lobby = LobbyMainLayer::createScene(-1, slots_kelvo::PENDING_ACTION_NONE);
    ASSERT_NE(lobby, nullptr);
    auto* layer = static_cast<LobbyMainLayer*>(lobby->getChildByTag(LobbyMainLayer::TAG));
    EXPECT_EQ(layer->getPlayerLine(), "Not logged in");
}

TEST_F(LobbyTest, pictures_that_are_missing_are_left_out_and_the_player_is_still_shown) {
    // `pictures` is what the cache holds when the lobby is built; the two flags say whether the
    // banner and the reload button must then be there.
    struct Case {
        const char* name;
        std::initializer_list<const char*> pictures;
        bool banner;
        bool reload;
    };
    // The picture lists stay valid as long as the table because Case is an aggregate and they are
    // initialised in place. Given a constructor that copied the list, Case would keep a pointer to
    // an array that is already gone.
    const Case cases[] = {
        {"no art", {}, false, false},
        {"only the banner", {"lobby_banner.png"}, true, false},
        {"all of it", {"lobby_banner.png", "bt_reconnect_nor.png", "bt_reconnect_hl.png"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache outlives a round of the loop, so it is emptied first; otherwise a row would
        // also see the pictures of the rows before it.
        Director::getInstance()->getTextureCache()->removeAllTextures();
        addPictures(c.pictures);
        LobbyScene* lobby = LobbyMainLayer::createScene(-1, slots_kelvo::PENDING_ACTION_NONE);
        ASSERT_NE(lobby, nullptr);
        auto* layer = static_cast<LobbyMainLayer*>(lobby->getChildByTag(LobbyMainLayer::TAG));
        bool banner = false;
        std::string shownLine;
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            banner = banner || (sprite && sprite->getPictureName() == "lobby_banner.png");
            // The last label among the layer's direct children wins, so the check on the text
            // relies on the player line being that label.
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                shownLine = label->getString();
            }
        }
        EXPECT_EQ(banner, c.banner);
        EXPECT_EQ(reloadButton(layer) != nullptr, c.reload);
        EXPECT_EQ(shownLine, "Not logged in");
    }
}

TEST_F(LobbyTest, the_reload_button_starts_a_fresh_lobby_loading) {
    // The button exists only if its pictures are found, so both must be in the cache before the
    // scene is created.
    addPictures({"bt_reconnect_nor.png", "bt_reconnect_hl.png"});
    LobbyScene* lobby = LobbyMainLayer::createScene(2, slots_kelvo::PENDING_ACTION_NONE);
    Director::getInstance()->runWithScene(lobby);
    // One frame makes the lobby the running scene before the button is used.
    Director::getInstance()->mainLoop(1.0f / 60);
    auto* layer = static_cast<LobbyMainLayer*>(lobby->getChildByTag(LobbyMainLayer::TAG));
    engine::Node* reload = reloadButton(layer);
    ASSERT_NE(reload, nullptr);
    // The callback is called directly with the button as its sender, so this test covers what the
    // button does and not how a touch reaches it.
    layer->btnCallback(reload);
    Director::getInstance()->mainLoop(1.0f / 60);

    auto* loadingScene = dynamic_cast<slots_kelvo::GameScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(loadingScene, nullptr);
    // A lobby is a GameScene too, so the cast above would also succeed if nothing had happened.
    // This comparison is what proves that the scene was replaced.
    EXPECT_NE(loadingScene, static_cast<slots_kelvo::GameScene*>(lobby));
    // The old lobby was entered with 2; the fresh loading starts from -1 and does not take that
    // value over.
    EXPECT_EQ(loadingScene->lobbyValue, -1);
    ASSERT_EQ(loadingScene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<slots_kelvo::Loading*>(loadingScene->getChildren().at(0)), nullptr);

    // Its login runs against a closed port: let it end before the engine goes.
    bool ended = false;
    // The listener writes to a local variable, so it must not fire once this body has returned;
    // the wait below and the Director's end in TearDown see to that.
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "connectCB", [&ended](engine::EventCustom*) { ended = true; });
    // Running frames lets the login's result come through, and the sleep gives its thread time to
    // work. The limit of 5000 rounds, at least five seconds, turns a lost event into a failed
    // check instead of a hang.
    for (int i = 0; i < 5000 && !ended; ++i) {
        Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ended);
}

// The catalogue of tests/fixtures/common_configure.json, and a player of `level`.
void useFixtureCatalogue(int level) {
    // The ASSERT macros return from the function they stand in, which is why this one returns
    // void. A failure here leaves only the helper: the calling test goes on, without a player
    // record.
    std::ifstream in(std::string(KELVO_FIXTURES_DIR) + "/common_configure.json");
    std::stringstream text;
    text << in.rdbuf();
    // json_loads hands over a reference that must be given back; the unique_ptr does so on each
    // way out, including the early return of a failed ASSERT.
    std::unique_ptr<json_t, void (*)(json_t*)> json(json_loads(text.str().c_str(), 0, nullptr), json_decref);
    slots_kelvo::ValueMap reply;
    ASSERT_TRUE(slots_kelvo::ReplyConversion::convertToValueMap(json.get(), reply));
    slots_kelvo::SlotsController* controller = slots_kelvo::SlotsController::getInstance();
    ASSERT_TRUE(controller->parseCommonConfig(reply["commonConfigure"].asValueMap()));
    controller->parseMe({{"deviceId", slots_kelvo::Value("dev-list")}, {"xpLevel", slots_kelvo::Value(level)}});
}

// The machine buttons of the lobby's list, in list order.
std::vector<engine::MenuItem*> machineButtons(LobbyScene* lobby) {
    std::vector<engine::MenuItem*> buttons;
    // The walk covers the whole scene, so the tag is needed to tell machine buttons from other
    // menu items such as the reload button. The pointers are borrowed and end with the scene.
    lobby->visit([&buttons](engine::Node* node, const engine::AffineTransform&) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (item && item->getTag() == slots_kelvo::MACHINE_BUTTON_TAG) {
            buttons.push_back(item);
        }
    });
    return buttons;
}

TEST_F(LobbyTest, a_machine_opens_when_open_to_all_for_a_while_unlocked_by_level_or_by_the_switch) {
    // One of three conditions is enough: a level at or above the unlock level, an open-to-all flag
    // with time left, or the switch for all machines. So level 3 opens unlock level 3 and level 2
    // does not. Two rows are exceptions: unlock level -1 stays shut even at level 99, where a
    // plain comparison would open it, and "cs" stays shut with all three conditions met.
    const struct {
        const char* what;
        const char* tag;
        int level;
        int unlockLevel;
        bool openToAll;
        long long openToAllLeft;
        bool allUnlocked;
        bool opens;
    } cases[] = {
        {"the player's level is the unlock level", "oz", 3, 3, false, 0, false, true},
        {"one level short", "oz", 2, 3, false, 0, false, false},
        {"open to all with time left", "oz", 1, 20, true, 1000, false, true},
        {"open to all, its time run out", "oz", 1, 20, true, 0, false, false},
        {"locked, but every machine is unlocked", "oz", 1, 20, false, 0, true, true},
        {"a negative unlock level is a huge one", "oz", 99, -1, false, 0, false, false},
        {"the coming-soon entry never opens", "cs", 99, 0, true, 1000, true, false},
    };
    for (const auto& c : cases) {
        slots_kelvo::SlotsController* controller = slots_kelvo::SlotsController::getInstance();
        // The level and the switch are read from the controller, while the other inputs are fields
        // of the machine itself, so both have to be set before the call.
        controller->parseMe({{"xpLevel", slots_kelvo::Value(c.level)}});
        controller->parseCommonConfig({{"all_theme_unlocked", slots_kelvo::Value(c.allUnlocked)}});
        // This machine belongs to no catalogue; the test holds the reference from create and gives
        // it back at the end of the round.
        slots_kelvo::SlotTheme* theme = slots_kelvo::SlotTheme::create(c.tag);
        theme->unlockLevel = c.unlockLevel;
        theme->openToAll = c.openToAll;
        theme->openToAllLeftTime = c.openToAllLeft;
        EXPECT_EQ(slots_kelvo::canOpenMachine(*theme), c.opens) << c.what;
        theme->release();
        // A new controller for each row keeps a switch turned on in one row from opening the
        // machines of the next.
        slots_kelvo::SlotsController::destroyInstance();
    }
}

TEST_F(LobbyTest, the_list_holds_every_machine_of_the_catalogue_but_coming_soon_in_rows_that_fit_the_screen) {
    // The height is fixed at 1080 design units, so the 1280 x 720 frame shows a width of 1920 and
    // the 1024 x 768 frame one of 1440. That is room for four and three buttons: the seven
    // machines make rows of 4 + 3, or of 3 + 3 + 1.
    const struct {
        const char* what;
        engine::Size frame;
        size_t firstRow;
    } screens[] = {{"a phone's 16:9", engine::Size(1280, 720), 4}, {"a 4:3 screen", engine::Size(1024, 768), 3}};
    // A machine above the player's level 3 stays in the list as a disabled button; only the
    // coming-soon entry is left out altogether.
    const struct {
        const char* tag;
        bool enabled;
    } expected[] = {{"oz", true},     {"vegas", true},    {"fruit", true}, {"ocean", false},
                    {"candy", false}, {"vampire", false}, {"sop", false}};
    useFixtureCatalogue(3);
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.what);
        // The frame and the design size must be set before createScene, because the rows are laid
        // out there: the positions below are read without a single frame having run.
        Director::getInstance()->setFrameSize(screen.frame.width, screen.frame.height);
        Director::getInstance()->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        LobbyScene* lobby = LobbyMainLayer::createScene(-1, slots_kelvo::PENDING_ACTION_NONE);
        ASSERT_NE(lobby, nullptr);
        const std::vector<engine::MenuItem*> buttons = machineButtons(lobby);
        ASSERT_EQ(buttons.size(), std::size(expected));
        const engine::Rect screenArea(Director::getInstance()->getVisibleOrigin(),
                                      Director::getInstance()->getVisibleSize());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->getName(), expected[i].tag);
            EXPECT_EQ(buttons[i]->isEnabled(), expected[i].enabled) << expected[i].tag;
            const engine::Rect box = buttons[i]->getBoundingBox();
            // Two opposite corners are enough, since both the box and the screen area are upright
            // rectangles.
            EXPECT_TRUE(screenArea.containsPoint(box.origin) &&
                        screenArea.containsPoint(box.origin + engine::Vec2(box.size.width, box.size.height)))
                << expected[i].tag;
            // Comparing only with earlier buttons checks each pair once, 21 pairs for seven
            // buttons.
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(box.intersectsRect(buttons[j]->getBoundingBox()))
                    << expected[i].tag << " and " << expected[j].tag;
            }
            // The two sides must agree, so a row that breaks too early fails as well as one that
            // breaks too late. With four in the first row, buttons 0 to 3 share the first one's
            // height and 4 to 6 must not.
            EXPECT_EQ(buttons[i]->getPositionY() == buttons[0]->getPositionY(), i < screen.firstRow)
                << expected[i].tag;
        }
        // A short last row is centred like the full first one.
        auto rowMiddle = [&buttons](float y) {
            float sum = 0;
            int count = 0;
            for (engine::MenuItem* button : buttons) {
                // Exact comparison works because the buttons of a row are given the same height.
                // The height passed in comes from one of the buttons, so the count is at least one
                // and the division is defined.
                if (button->getPositionY() == y) {
                    sum += button->getPositionX();
                    ++count;
                }
            }
            return sum / static_cast<float>(count);
        };
        EXPECT_FLOAT_EQ(rowMiddle(buttons.back()->getPositionY()), rowMiddle(buttons[0]->getPositionY()));
        // The next screen size starts with a new Director. The controller is kept, so the
        // catalogue loaded before the loop serves both screens.
        Director::destroyInstance();
    }
}

TEST_F(LobbyTest, touching_an_open_machine_enters_its_machine_loading_once_and_a_locked_one_does_nothing) {
    useFixtureCatalogue(3);
    // Outlives the test: the factory stays in the process's screens.
    auto networkErrors = std::make_shared<int>(0);
    // The counter is captured by value as a shared pointer, so the factory can still be called
    // after this test has returned. It returns null because only the number of calls matters here.
    slots_kelvo::shellScreens().networkErrorDlg = [networkErrors](int, slots_kelvo::SlotTheme*)
        -> slots_kelvo::DialogLayer* {
        ++*networkErrors;
        return nullptr;
    };
    slots_kelvo::SlotsController* controller = slots_kelvo::SlotsController::getInstance();
    // The address must be in place before the machine is entered, as the loading starts to fetch
    // it right away; the closed port makes that fetch fail.
    controller->getThemeByTag("oz")->configUrl = "http://127.0.0.1:1/oz_config.json";
    LobbyScene* lobby = LobbyMainLayer::createScene(-1, slots_kelvo::PENDING_ACTION_NONE);
    Director::getInstance()->runWithScene(lobby);
    InputDriver input;
    input.stepFrames(1);
    auto centreOf = [lobby](const char* tag) {
        for (engine::MenuItem* button : machineButtons(lobby)) {
            if (button->getName() == tag) {
                return button->convertToWorldSpace(engine::Vec2(button->getContentSize()) / 2);
            }
        }
        // An unknown tag gives a point outside the screen, so a tap there touches nothing.
        return engine::Vec2(-1, -1);
    };

    // At level 3 "ocean" is locked. Two frames give a scene change time to show, and the lobby
    // must still be running after them.
    const engine::Vec2 locked = centreOf("ocean");
    input.tap(locked.x, locked.y);
    input.stepFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), lobby);

    // Both points are worked out before the first tap, while the lobby and its buttons are certain
    // to exist.
    const engine::Vec2 oz = centreOf("oz");
    const engine::Vec2 fruit = centreOf("fruit");
    // No frame runs between the two taps, so the second reaches a lobby that has already chosen
    // its machine but is still on screen.
    input.tap(oz.x, oz.y);
    // A second machine pressed before the first one's loading shows is ignored.
    input.tap(fruit.x, fruit.y);
    input.stepFrames(1);
    auto* loadingScene = dynamic_cast<slots_kelvo::GameScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(loadingScene, nullptr);
    ASSERT_NE(loadingScene, static_cast<slots_kelvo::GameScene*>(lobby));
    ASSERT_NE(loadingScene->theme, nullptr);
    EXPECT_EQ(loadingScene->theme->tag, "oz");
    // The loading of a machine carries the machine's catalogue index as its lobby value, unlike a
    // reload, which carries -1.
    EXPECT_EQ(loadingScene->lobbyValue, controller->getThemeByTag("oz")->index);
    ASSERT_EQ(loadingScene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<slots_kelvo::Loading*>(loadingScene->getChildren().at(0)), nullptr);

    // Its configuration is fetched from a closed port: let the worker report before the engine goes.
    for (int i = 0; i < 5000 && *networkErrors == 0; ++i) {
        // The frames let the worker's failure reach the dialog factory, which counts it and so
        // ends the loop.
        input.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // This fails both when the wait ran out, with a count of 0, and when the failure was reported
    // twice.
    EXPECT_EQ(*networkErrors, 1);
}

} // namespace
