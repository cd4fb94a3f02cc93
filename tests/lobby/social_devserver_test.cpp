// The social account over the Java side and the dev server's social
// stand-in: the player logs in from the lobby, the account is bound with
// its bonus and its coin flight (or, bound to someone else before, the game
// logs in again), a declined publish permission is kept, the requests that
// are gifts become gifts on the server and are deleted on the social
// network, the others stay, and logging out forgets the account.
#include "LobbyOnDevserver.h"

#include "app/FriendsScreens.h"
#include "app/GameApplication.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniMethodInfo.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Director.h"
#include "engine/storage/UserDefault.h"
#include "friends/FriendsScreen.h"
#include "friends/GiftItemLayout.h"
#include "friends/GiftLayer.h"
#include "lobby/LobbyExtras.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"
#include "social/AppRequests.h"
#include "social/GraphRequest.h"
#include "social/Session.h"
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

// A person the stand-in signs in, and what their login comes to.
struct PersonCase {
    const char* name;
    const char* person;
    // The person an earlier login bound this game account to, or null: a
    // binding to someone else then has the game log in again as the new one.
    const char* boundBefore;
    // The person declines the publish permission the binding asks for.
    bool declines;
    // The requests left on the device (and on the social network) once synchronised.
    std::set<std::string> requestsLeft;
    // The gifts the requests became, each as its kind and its sender ("10004 100002").
    std::multiset<std::string> gifts;
};

std::ostream& operator<<(std::ostream& out, const PersonCase& c) { return out << c.name; }

// The game against the dev server, the Java side signed in to its social
// stand-in: on the server's HTTP port, as `person`.
class SocialOnDevserver : public LobbyOnDevserver {
protected:
    void signInAs(const std::string& person) {
        setProperty(kGraphPort, std::to_string(ports.http));
        setProperty(kPerson, person);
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
    static LobbyScene* runningLobby() { return dynamic_cast<LobbyScene*>(Director::getInstance()->getRunningScene()); }
    static slots_kelvo::LobbyMainLayer* layerOf(LobbyScene* lobby) {
        return dynamic_cast<slots_kelvo::LobbyMainLayer*>(lobby->getChildByTag(LobbyScene::MAIN_LAYER_TAG));
    }
    // The gifts `person` received, each as its kind and its sender.
    static std::multiset<std::string> giftsFor(const std::string& person) {
        std::multiset<std::string> gifts;
        for (slots_kelvo::Gift* gift : SlotsController::getInstance()->getGifts()) {
            if (gift->receiverFacebookId == person) {
                gifts.insert(std::to_string(gift->objType) + " " + gift->senderFacebookId);
            }
        }
        return gifts;
    }
};

class SocialDevserverTest : public SocialOnDevserver, public ::testing::WithParamInterface<PersonCase> {
protected:
    void SetUp() override {
        LobbyOnDevserver::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Signed in as the row's (first) person.
        const PersonCase& c = GetParam();
        signInAs(c.boundBefore ? c.boundBefore : c.person);
    }
    // The platform's next permission dialog is declined: the session
    // reports its permissions updated without the one asked for.
    static void declineNextPermission() {
        engine::JniMethodInfo info;
        ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, "com/vorn/facebook/Session", "setNextResult",
                                                           "(I[Ljava/lang/String;)V"));
        JNIEnv* env = info.env;
        jclass text = env->FindClass("java/lang/String");
        jobjectArray kept = env->NewObjectArray(2, text, nullptr);
        const char* const permissions[] = {"user_friends", "email"};
        for (jsize i = 0; i < 2; ++i) {
            jstring permission = env->NewStringUTF(permissions[i]);
            env->SetObjectArrayElement(kept, i, permission);
            env->DeleteLocalRef(permission);
        }
        env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(vorn::facebook::Session::OPENED_TOKEN_UPDATED), kept);
        env->DeleteLocalRef(kept);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(info.classID);
    }

    // Whether coins fly inside `layer` now.
    static bool coinsFlying(engine::Node* layer) {
        for (engine::Node* child : layer->getChildren()) {
            if (dynamic_cast<engine::SpriteBatchNode*>(child) || dynamic_cast<engine::ParticleSystemQuad*>(child)) {
                return true;
            }
        }
        return false;
    }
    // Logs out from the running lobby and waits for the device account's new
    // lobby, which belongs to the same machine.
    LobbyScene* logOut() {
        LobbyScene* lobby = runningLobby();
        const int lobbyValue = lobby->lobbyValue;
        engine::NotificationCenter::getInstance()->postNotification("MSG_LOGOUT");
        EXPECT_TRUE(runFramesUntil([lobby] { return runningLobby() && runningLobby() != lobby; }));
        return waitForLobby(lobbyValue);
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

TEST_P(SocialDevserverTest, a_login_binds_the_account_syncs_the_requests_and_a_logout_forgets_it) {
    const PersonCase& c = GetParam();
    slots_kelvo::GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    ASSERT_NE(waitForLobby(-1), nullptr);
    SlotsController* controller = SlotsController::getInstance();
    ASSERT_EQ(controller->getFacebookId(), "");
    if (c.boundBefore) {
        // An earlier login bound the game account; logging out forgets it on the device only.
        engine::NotificationCenter::getInstance()->postNotification("MSG_LOGIN");
        const long long unbound = controller->getMe()->coins;
        ASSERT_TRUE(runFramesUntil([controller, &c] { return controller->getFacebookId() == c.boundBefore; }));
        ASSERT_TRUE(runFramesUntil([controller, unbound] { return controller->getMe()->coins > unbound; }));
        ASSERT_NE(logOut(), nullptr);
        ASSERT_EQ(controller->getFacebookId(), "");
        engine::JniHelper::callStaticVoidMethod("com/vorn/facebook/Session", "setUser", std::string(c.person));
    }
    LobbyScene* lobby = runningLobby();
    ASSERT_NE(lobby, nullptr);
    const long long before = controller->getMe()->coins;

    engine::NotificationCenter::getInstance()->postNotification("MSG_LOGIN");
    if (c.declines) {
        declineNextPermission();
    }
    ASSERT_TRUE(runFramesUntil([controller, &c] { return controller->getFacebookId() == c.person; }))
        << "the account was never bound";
    if (c.boundBefore) {
        // The game account belongs to someone else: the game logs in again, as the new person, in a new lobby.
        ASSERT_TRUE(runFramesUntil([lobby] { return runningLobby() && runningLobby() != lobby; }))
            << "no new login";
        EXPECT_EQ(controller->getMe()->coins, before) << "a binding that logs in again paid a bonus";
        lobby = waitForLobby(runningLobby()->lobbyValue);
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(controller->getFacebookId(), c.person);
    } else {
        ASSERT_TRUE(runFramesUntil([controller, before] { return controller->getMe()->coins > before; }))
            << "no binding bonus";
        slots_kelvo::LobbyMainLayer* layer = layerOf(lobby);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->targetCoins, controller->getMe()->coins) << "the counter does not count to the bonus";
        EXPECT_TRUE(coinsFlying(layer)) << "the bonus came without its coin flight";
    }

    // The requests are fetched, those that are gifts saved on the server,
    // deleted on the social network and on the device, and the gifts listed.
    ASSERT_TRUE(runFramesUntil([&c] { return giftsFor(c.person) == c.gifts && storedRequests() == c.requestsLeft; }))
        << "the requests were not synchronised";
    EXPECT_EQ(requestsOnTheNetwork(), c.requestsLeft);
    const std::string declinedKey = std::string("publish_action_") + c.person;
    EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(declinedKey, true), !c.declines);
    EXPECT_EQ(controller->shouldRequestPublishPermission(), !c.declines);

    ASSERT_NE(logOut(), nullptr);
    EXPECT_EQ(controller->getFacebookId(), "");
    EXPECT_TRUE(controller->getGifts().empty());
}

const PersonCase kPeople[] = {
    // An invitation and a gift the send page never makes: neither is saved, neither deleted.
    {"requests_that_are_no_gifts_stay", "100001", nullptr, false, {"600001_100001", "600002_100001"}, {}},
    // Two boosts under the old code, from two friends.
    {"two_gift_requests_become_gifts_and_are_deleted", "100006", nullptr, false, {}, {"10004 100002", "10004 100003"}},
    {"no_request_leaves_no_gift", "100002", nullptr, false, {}, {}},
    {"a_declined_permission_is_kept_for_the_person", "100003", nullptr, true, {}, {}},
    // Each person's requests are deleted once: this row has its own.
    {"a_binding_to_another_person_logs_in_again_as_that_person", "100007", "100002", false, {},
     {"10001 100002", "10001 100003"}},
};

INSTANTIATE_TEST_SUITE_P(Lobby, SocialDevserverTest, ::testing::ValuesIn(kPeople),
                         [](const ::testing::TestParamInfo<PersonCase>& info) { return info.param.name; });

// The gifts dialog of the lobby against the dev server: a friend's coin
// gift collected there is credited by the server once, and the counter
// shows what the server stored.
class GiftsOnDevserverTest : public SocialOnDevserver {
protected:
    static constexpr const char* kPlayer = "100008";
    void SetUp() override {
        LobbyOnDevserver::SetUp();
        if (IsSkipped()) {
            return;
        }
        signInAs(kPlayer);
        slots_kelvo::installFriendsScreens(slots_kelvo::friendsScreens());
    }
    void TearDown() override {
        slots_kelvo::friendsScreens() = slots_kelvo::FriendsScreens();
        SocialOnDevserver::TearDown();
    }
};

TEST_F(GiftsOnDevserverTest, a_coin_gift_collected_in_the_gifts_dialog_is_credited_once) {
    slots_kelvo::GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    ASSERT_NE(waitForLobby(-1), nullptr);
    SlotsController* controller = SlotsController::getInstance();
    engine::NotificationCenter::getInstance()->postNotification("MSG_LOGIN");
    ASSERT_TRUE(runFramesUntil([] { return giftsFor(kPlayer) == std::multiset<std::string>{"10001 100002"}; }))
        << "the friend's request never became a gift";
    LobbyScene* lobby = runningLobby();
    ASSERT_NE(lobby, nullptr);
    slots_kelvo::LobbyMainLayer* layer = layerOf(lobby);
    ASSERT_NE(layer, nullptr);

    ASSERT_TRUE(slots_kelvo::LobbyExtras::get().openGifts(lobby));
    auto* dialog = dynamic_cast<slots_kelvo::GiftLayer*>(lobby->getChildByTag(LobbyScene::GIFTS_DIALOG_TAG));
    ASSERT_NE(dialog, nullptr);
    slots_kelvo::GiftItemLayout* row = nullptr;
    ASSERT_TRUE(runFramesUntil([dialog, &row] {
        for (slots_kelvo::GiftItemLayout* shown : dialog->rows()) {
            if (shown->getGift()->senderFacebookId == "100002") {
                row = shown;
            }
        }
        return row != nullptr;
    })) << "the gifts dialog never showed the gift";
    frames(60);
    const long long before = controller->getMe()->coins;
    ASSERT_EQ(layer->targetCoins, before) << "the counter counts toward something else";

    // A second press while the first waits for its answer credits nothing more.
    row->getCollectButton()->activate();
    row->getCollectButton()->activate();
    ASSERT_TRUE(runFramesUntil([row] { return !row->getCollectButton()->isEnabled(); })) << "never collected";
    frames(60);
    EXPECT_EQ(controller->getMe()->coins, before + 100);
    EXPECT_EQ(layer->targetCoins, controller->getMe()->coins) << "the counter shows other coins than the server's";
    EXPECT_TRUE(giftsFor(kPlayer).empty());
}

} // namespace
