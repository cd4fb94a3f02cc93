// The social account over the Java side and the dev server's social
// stand-in: the player logs in from the lobby, the account is bound
// with its bonus, requests that are not gifts stay where they are, and
// logging out forgets the account.
#include "LobbyOnDevserver.h"

#include "app/GameApplication.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/JniHelper.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "social/AppRequests.h"
#include "social/GraphRequest.h"
#include "state/Gift.h"
#include "state/Me.h"
#include "state/SlotsController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The program's JVM environment is registered by lobby_devserver_test.cpp.
namespace {

using engine::Director;
using slots_kelvo::LobbyScene;
using slots_kelvo::SlotsController;

// The person the stand-in signs in.
const char* const kPlayer = "100001";
const char* const kGraphPort = "kelvo.devserver.http.port";

class SocialDevserverTest : public LobbyOnDevserver {
protected:
    void SetUp() override {
        LobbyOnDevserver::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The Java side reaches the stand-in of the social network on the server's HTTP port.
        engine::JniHelper::callStaticStringMethod("java/lang/System", "setProperty", std::string(kGraphPort),
                                                  std::to_string(ports.http));
    }
    void TearDown() override {
        engine::JniHelper::callStaticStringMethod("java/lang/System", "clearProperty", std::string(kGraphPort));
        LobbyOnDevserver::TearDown();
        vorn::facebook::AppRequests::destroyInstance();
        SlotsController::destroyInstance();
    }

    static std::set<std::string> storedRequests() {
        std::set<std::string> ids;
        for (vorn::facebook::GraphRequest* request : vorn::facebook::AppRequests::getInstance()->getRequests()) {
            ids.insert(request->getId());
        }
        return ids;
    }
};

TEST_F(SocialDevserverTest, a_login_binds_the_account_with_its_bonus_and_a_logout_forgets_it) {
    slots_kelvo::GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    ASSERT_NE(waitForLobby(-1), nullptr);
    SlotsController* controller = SlotsController::getInstance();
    ASSERT_EQ(controller->getFacebookId(), "");
    const long long before = controller->getMe()->coins;

    engine::NotificationCenter::getInstance()->postNotification("MSG_LOGIN");
    ASSERT_TRUE(runFramesUntil([controller] { return controller->getFacebookId() == kPlayer; }))
        << "the account was never bound";
    ASSERT_TRUE(runFramesUntil([controller, before] { return controller->getMe()->coins > before; }))
        << "no binding bonus";
    const long long bonus = controller->getMe()->coins - before;
    auto* lobby = dynamic_cast<LobbyScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(lobby, nullptr);
    auto* layer = dynamic_cast<slots_kelvo::LobbyMainLayer*>(lobby->getChildByTag(LobbyScene::MAIN_LAYER_TAG));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->targetCoins, controller->getMe()->coins) << "the counter does not count to the bonus";
    // The stand-in's requests to the player are an invitation and a gift
    // the send page never makes: neither is saved, neither deleted; the
    // gifts shown are the server's own.
    ASSERT_TRUE(runFramesUntil([] { return !storedRequests().empty(); })) << "the requests were never fetched";
    frames(120);
    EXPECT_EQ(storedRequests(), (std::set<std::string>{"600001_100001", "600002_100001"}));
    for (slots_kelvo::Gift* gift : controller->getGifts()) {
        EXPECT_NE(gift->senderFacebookId, "100002") << "a request that is no gift became one";
    }

    engine::NotificationCenter::getInstance()->postNotification("MSG_LOGOUT");
    // The game logs in again as the device's account, in a new lobby.
    ASSERT_TRUE(runFramesUntil([lobby] { return Director::getInstance()->getRunningScene() != lobby; }));
    ASSERT_NE(waitForLobby(-1), nullptr);
    EXPECT_EQ(controller->getFacebookId(), "");
    EXPECT_TRUE(controller->getGifts().empty());
    EXPECT_GT(bonus, 0);
}

} // namespace
