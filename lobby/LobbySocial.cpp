// Logging in to and out of the social network from the lobby, and inviting friends.
#include "lobby/LobbyScene.h"

#include "app/LoadingFlow.h"
#include "app/SocialSession.h"
#include "dialogs/FriendInvitation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "server/SlotsKelvoClient.h"
#include "social/Facebook.h"
#include "social/Session.h"
#include "state/Gift.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const vorn::facebook::DefaultAudience kDefaultAudience = vorn::facebook::DefaultAudience(3);
const vorn::facebook::LoginBehavior kLoginBehavior = vorn::facebook::LoginBehavior(0);

} // namespace

void LobbyScene::login(const engine::NotificationPayload&) {
    if (vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession()) {
        session->open(true, {"user_friends", "email"}, kDefaultAudience, kLoginBehavior);
    }
}

void LobbyScene::logout(const engine::NotificationPayload&) {
    vorn::facebook::Session* session = openSocialSession();
    if (!session) {
        return;
    }
    // Closing the session must not make the lobby react to it.
    getEventDispatcher()->removeCustomEventListeners(vorn::facebook::FacebookLoginStatusChangedNotification);
    session->close();
    SlotsController* controller = SlotsController::getInstance();
    controller->saveFacebookId("");
    controller->getGifts().clear();
    engine::NotificationCenter::getInstance()->postNotification("MSG_LOGOUT_END");
    SlotsKelvoClient::getInstance()->disconnect();
    LoadingFlow::goToLobby(lobbyValue, nullptr, PENDING_ACTION_NONE);
}

void LobbyScene::logoutOnArrival() {
    if (openSocialSession()) {
        logout(engine::NotificationPayload());
        return;
    }
    // Nothing to log out of: the busy dialog that cannot be closed gives way
    // to the arrival of a lobby without a session.
    dismissLoading();
    startArrival();
}

void LobbyScene::inviteFriends() { slots_kelvo::inviteFriends(); }

} // namespace slots_kelvo
