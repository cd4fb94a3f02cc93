// The social account over the Java side and the dev server's social
// stand-in: the player logs in from the lobby, the account is bound with
// its bonus, the requests that are gifts become gifts on the server and are
// deleted on the social network, the others stay, and logging out forgets
// the account.
#include "LobbyOnDevserver.h"

#include "app/GameApplication.h"
#include "core/ObjType.h"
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

#include <ostream>
#include <set>
#include <string>

// The program's JVM environment is registered by lobby_devserver_test.cpp.
namespace {

using engine::Director;
using slots_kelvo::LobbyScene;
using slots_kelvo::SlotsController;

const char* const kGraphPort = "kelvo.devserver.http.port";
const char* const kPerson = "kelvo.social.user";

// A person the stand-in signs in, and what their requests come to.
struct PersonCase {
    const char* name;
    const char* person;
    // The requests left on the device (and on the social network) once synchronised.
    std::set<std::string> requestsLeft;
    // The senders of the boost gifts the requests became.
    std::multiset<std::string> boostSenders;
};

std::ostream& operator<<(std::ostream& out, const PersonCase& c) { return out << c.name; }

class SocialDevserverTest : public LobbyOnDevserver, public ::testing::WithParamInterface<PersonCase> {
protected:
    void SetUp() override {
        LobbyOnDevserver::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The Java side reaches the stand-in of the social network on the
        // server's HTTP port, signed in as the row's person.
        setProperty(kGraphPort, std::to_string(ports.http));
        setProperty(kPerson, GetParam().person);
    }
    void TearDown() override {
        for (const char* name : {kGraphPort, kPerson}) {
            engine::JniHelper::callStaticStringMethod("java/lang/System", "clearProperty", std::string(name));
        }
        LobbyOnDevserver::TearDown();
        vorn::facebook::AppRequests::destroyInstance();
        SlotsController::destroyInstance();
    }
    static void setProperty(const char* name, const std::string& value) {
        engine::JniHelper::callStaticStringMethod("java/lang/System", "setProperty", std::string(name), value);
    }

    static std::set<std::string> storedRequests() {
        std::set<std::string> ids;
        for (vorn::facebook::GraphRequest* request : vorn::facebook::AppRequests::getInstance()->getRequests()) {
            ids.insert(request->getId());
        }
        return ids;
    }
    // The ids of the requests the social network holds for the person now.
    static std::set<std::string> requestsOnTheNetwork() {
        std::set<std::string> ids;
        bool answered = false;
        vorn::facebook::AppRequests::getInstance()->fetchAppRequests(
            [&](int error, const engine::Vector<vorn::facebook::GraphRequest*>& requests) {
                EXPECT_EQ(error, 0);
                for (vorn::facebook::GraphRequest* request : requests) {
                    ids.insert(request->getId());
                }
                answered = true;
            });
        EXPECT_TRUE(runFramesUntil([&answered] { return answered; }));
        return ids;
    }
};

TEST_P(SocialDevserverTest, a_login_binds_the_account_with_its_bonus_syncs_the_requests_and_a_logout_forgets_it) {
    const PersonCase& c = GetParam();
    slots_kelvo::GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    ASSERT_NE(waitForLobby(-1), nullptr);
    SlotsController* controller = SlotsController::getInstance();
    ASSERT_EQ(controller->getFacebookId(), "");
    const long long before = controller->getMe()->coins;

    engine::NotificationCenter::getInstance()->postNotification("MSG_LOGIN");
    ASSERT_TRUE(runFramesUntil([controller, &c] { return controller->getFacebookId() == c.person; }))
        << "the account was never bound";
    ASSERT_TRUE(runFramesUntil([controller, before] { return controller->getMe()->coins > before; }))
        << "no binding bonus";
    auto* lobby = dynamic_cast<LobbyScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(lobby, nullptr);
    auto* layer = dynamic_cast<slots_kelvo::LobbyMainLayer*>(lobby->getChildByTag(LobbyScene::MAIN_LAYER_TAG));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->targetCoins, controller->getMe()->coins) << "the counter does not count to the bonus";

    // The requests are fetched, those that are gifts saved on the server,
    // deleted on the social network and on the device, and the gifts listed.
    std::multiset<std::string> boostSenders;
    ASSERT_TRUE(runFramesUntil([&] {
        boostSenders.clear();
        for (slots_kelvo::Gift* gift : controller->getGifts()) {
            if (gift->objType == slots_kelvo::OBJTYPE_BOOST5 && gift->receiverFacebookId == c.person) {
                boostSenders.insert(gift->senderFacebookId);
            }
        }
        return boostSenders == c.boostSenders && storedRequests() == c.requestsLeft;
    })) << "the requests were not synchronised";
    EXPECT_EQ(requestsOnTheNetwork(), c.requestsLeft);

    engine::NotificationCenter::getInstance()->postNotification("MSG_LOGOUT");
    // The game logs in again as the device's account, in a new lobby.
    ASSERT_TRUE(runFramesUntil([lobby] { return Director::getInstance()->getRunningScene() != lobby; }));
    ASSERT_NE(waitForLobby(-1), nullptr);
    EXPECT_EQ(controller->getFacebookId(), "");
    EXPECT_TRUE(controller->getGifts().empty());
}

const PersonCase kPeople[] = {
    // An invitation and a gift the send page never makes: neither is saved, neither deleted.
    {"requests_that_are_no_gifts_stay", "100001", {"600001_100001", "600002_100001"}, {}},
    // Two boosts under the old code, from two friends.
    {"two_gift_requests_become_gifts_and_are_deleted", "100006", {}, {"100002", "100003"}},
};

INSTANTIATE_TEST_SUITE_P(Lobby, SocialDevserverTest, ::testing::ValuesIn(kPeople),
                         [](const ::testing::TestParamInfo<PersonCase>& info) { return info.param.name; });

} // namespace
