// Binding the player's social account to the game account: the session's
// reports, the user's details, the server's answer to the binding.
#include "lobby/LobbyScene.h"

#include "app/LoadingFlow.h"
#include "app/LoadingReplies.h"
#include "app/SocialSession.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationPayload.h"
#include "engine/storage/UserDefault.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyState.h"
#include "server/SlotsKelvoClient.h"
#include "social/AppRequests.h"
#include "social/Facebook.h"
#include "social/FetchEvent.h"
#include "social/GraphUser.h"
#include "social/PhotoLoader.h"
#include "social/Session.h"
#include "state/Me.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

namespace slots_kelvo {

namespace {

const char* const kPublishPermission = "publish_actions";
// The user's id follows, so each user has a separate key: id 42 gives "publish_action_42".
const char* const kDeclinedKeyPrefix = "publish_action_";
constexpr int kProfilePictureSize = 128;

int playerLevel() {
    const Me* me = SlotsController::getInstance()->getMe();
    return me ? me->xpLevel : 0;
}

} // namespace

// Needs a session that is not null. When the permission is only asked for here, the score is
// posted later, by onSessionStateChanged(), once the answer is in.
void LobbyScene::postScoreOrAskToPublish(vorn::facebook::Session* session) {
    if (session->hasPermission(kPublishPermission)) {
        vorn::facebook::Facebook::getInstance()->postScore(playerLevel());
    } else if (SlotsController::getInstance()->shouldRequestPublishPermission()) {
        session->requestPublishPermissions({kPublishPermission});
    }
}

// Tells two kinds of report apart by the session's state: an updated token answers a permission
// request, and any other open state is a login, which leads on to onUserDetailFetched().
void LobbyScene::onSessionStateChanged(engine::EventCustom*) {
    vorn::facebook::Session* session = openSocialSession();
    if (!session) {
        return;
    }
    vorn::facebook::Facebook* facebook = vorn::facebook::Facebook::getInstance();
    vorn::facebook::GraphUser* user = facebook->getUser();
    if (session->getState() != vorn::facebook::Session::OPENED_TOKEN_UPDATED) {
        // With a user already known there is nothing to fetch, and no busy dialog goes up.
        if (!user) {
            showLoading(true);
            facebook->fetchUserDetails(nullptr);
        }
        return;
    }
    // A permission request has come back.
    if (session->hasPermission(kPublishPermission)) {
        facebook->postScore(playerLevel());
    } else if (user) {
        engine::UserDefault::getInstance()->setBoolForKey(kDeclinedKeyPrefix + user->getId(), false);
    }
}

// Ends in one of three ways: without usable details the session is closed and the lobby loads with
// no social account; a user not yet bound is sent to the server for binding; for a bound one the
// requests and the picture are fetched.
void LobbyScene::onUserDetailFetched(engine::EventCustom* event) {
    SlotsController* controller = SlotsController::getInstance();
    vorn::facebook::GraphUser* user = vorn::facebook::Facebook::getInstance()->getUser();
    if (vorn::facebook::FetchEvent::errorCode(event) != 0 || !user) {
        if (vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession()) {
            session->close();
        }
        controller->saveFacebookId("");
        startLobbyLoading(engine::NotificationPayload());
        return;
    }
    // An empty id means not bound yet. The two fetches below then wait for onFacebookBinded(),
    // which makes them itself.
    if (controller->getFacebookId().empty()) {
        SlotsKelvoClient::getInstance()->bindFacebook(user->getId(), user->getEmail(), user->getName());
        return;
    }
    vorn::facebook::AppRequests::getInstance()->fetchAppRequests(nullptr);
    vorn::facebook::PhotoLoader::getInstance()->download(user->getId(), kProfilePictureSize);
}

void LobbyScene::onFacebookBinded(engine::EventCustom* event) {
    // After a refusal no id is stored, so the next time the user's details arrive the binding is
    // tried again.
    if (replyCode(event) != 200) {
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    vorn::facebook::GraphUser* user = vorn::facebook::Facebook::getInstance()->getUser();
    if (!user) {
        engine::log("lobby", "the social account was bound, but its user is no longer known");
        return;
    }
    // Saved before the reconnect case is looked at, so the id is in place when the lobby is
    // entered anew.
    controller->saveFacebookId(user->getId());
    const ValueMap& reply = replyMap(event);
    if (valueForKey(reply, "reconnect").asInt() == 1) {
        // The account belongs to another game account: log in again as that one.
        SlotsKelvoClient::getInstance()->disconnect();
        LoadingFlow::goToLobby(LobbyState::focusIndex, nullptr, PENDING_ACTION_NONE);
        // Leaves before parseMe(), so this reply is not taken in as the current player's record.
        return;
    }
    // Comes before the score is posted below, because playerLevel() reads the player's record.
    controller->parseMe(reply);
    const long long bonus = valueForKey(reply, "bindFacebookBonusCoin").asLongLong();
    // Without a main layer only the display of the bonus is skipped; the steps after it still run.
    auto* layer = dynamic_cast<LobbyMainLayer*>(getChildByTag(MAIN_LAYER_TAG));
    if (bonus > 0 && layer) {
        layer->updateShowingCoin(bonus, true);
        layer->showFbCoinAnimation();
    }
    // Looked up again, since the session may have closed while the reply was on its way.
    if (vorn::facebook::Session* session = openSocialSession()) {
        postScoreOrAskToPublish(session);
    }
    vorn::facebook::AppRequests::getInstance()->fetchAppRequests(nullptr);
    vorn::facebook::PhotoLoader::getInstance()->download(controller->getFacebookId(), kProfilePictureSize);
}

} // namespace slots_kelvo
