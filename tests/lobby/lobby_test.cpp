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
#include "server/SlotsKelvoClient.h"
#include "state/SlotsController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <cstdlib>
#include <thread>

namespace {

using engine::Director;
using slots_kelvo::LobbyMainLayer;
using slots_kelvo::LobbyScene;

class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("KELVO_GATE_URL", "http://127.0.0.1:1/gate.json", 1); }
    static void addPictures(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Director::getInstance()->getTextureCache()->addTexture(
                name, engine::Texture2D::create(name, engine::Size(200, 80)));
        }
    }
    // The reload button of the lobby's layer, or null.
    static engine::Node* reloadButton(LobbyMainLayer* layer) {
        for (engine::Node* child : layer->getChildren()) {
            if (engine::Node* item = child->getChildByTag(LobbyMainLayer::RELOAD_BUTTON_TAG)) {
                return item;
            }
        }
        return nullptr;
    }
    void TearDown() override {
        slots_kelvo::SlotsController::destroyInstance();
        slots_kelvo::SlotsKelvoClient::destroyInstance();
        Director::destroyInstance();
        unsetenv("KELVO_GATE_URL");
    }
};

TEST_F(LobbyTest, the_installed_lobby_carries_its_entry_value_and_shows_the_player) {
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
    EXPECT_EQ(layer->getPlayerLine(), "Player dev-7   Level 12   Coins 1,234,567");
}

TEST_F(LobbyTest, without_a_player_record_it_says_so) {
    LobbyScene* lobby = LobbyMainLayer::createScene(-1, slots_kelvo::PENDING_ACTION_NONE);
    ASSERT_NE(lobby, nullptr);
    auto* layer = static_cast<LobbyMainLayer*>(lobby->getChildByTag(LobbyMainLayer::TAG));
    EXPECT_EQ(layer->getPlayerLine(), "Not logged in");
}

TEST_F(LobbyTest, pictures_that_are_missing_are_left_out_and_the_player_is_still_shown) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> pictures;
        bool banner;
        bool reload;
    };
    const Case cases[] = {
        {"no art", {}, false, false},
        {"only the banner", {"lobby_banner.png"}, true, false},
        {"all of it", {"lobby_banner.png", "bt_reconnect_nor.png", "bt_reconnect_hl.png"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    addPictures({"bt_reconnect_nor.png", "bt_reconnect_hl.png"});
    LobbyScene* lobby = LobbyMainLayer::createScene(2, slots_kelvo::PENDING_ACTION_NONE);
    Director::getInstance()->runWithScene(lobby);
    Director::getInstance()->mainLoop(1.0f / 60);
    auto* layer = static_cast<LobbyMainLayer*>(lobby->getChildByTag(LobbyMainLayer::TAG));
    engine::Node* reload = reloadButton(layer);
    ASSERT_NE(reload, nullptr);
    layer->btnCallback(reload);
    Director::getInstance()->mainLoop(1.0f / 60);

    auto* loadingScene = dynamic_cast<slots_kelvo::GameScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(loadingScene, nullptr);
    EXPECT_NE(loadingScene, static_cast<slots_kelvo::GameScene*>(lobby));
    EXPECT_EQ(loadingScene->lobbyValue, -1);
    ASSERT_EQ(loadingScene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<slots_kelvo::Loading*>(loadingScene->getChildren().at(0)), nullptr);

    // Its login runs against a closed port: let it end before the engine goes.
    bool ended = false;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "connectCB", [&ended](engine::EventCustom*) { ended = true; });
    for (int i = 0; i < 5000 && !ended; ++i) {
        Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ended);
}

} // namespace
