// The lobby mode of the loading screen: common resources, the social step,
// the login, the level table and the common configuration.
#include "app/DialogLayer.h"
#include "app/Loading.h"
#include "app/LoadingReplies.h"
#include "app/ShellScreens.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/runtime/Director.h"
#include "engine/textures/TextureCache.h"
#include "server/SlotsKelvoClient.h"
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

// Takes the player from the loading screen to a logged-in lobby through a chain of callbacks. The
// "common" resources load first; the last one to finish starts the social step, which leads to the
// login either directly or after the social details have been fetched. Server replies then arrive
// as events, and each successful one asks for the next piece, ending with the common
// configuration. Progress is kept in separate weights whose maxima are 10 + 10 + 30 + 30 + 20 =
// 100.
constexpr int kLoginStepWeight = 5;
// Six counted replies fill it: the five connection steps of listenToLobbyEvents and the level
// reply, 6 * 5 = 30. The "connectCB" reply itself adds nothing.
constexpr int kLoginWeightMax = 30;
constexpr int kResWeightMax = 30;
constexpr int kLevelsAsked = 9;
constexpr int kProfilePictureSize = 128;
constexpr const char* kTag = "Loading";
// How long the social step waits for the platform's answer on the session.
constexpr double kSessionSettleSeconds = 10;

} // namespace

void Loading::loadLobby(int entryLobbyValue, SlotTheme* machine, PendingAction action) {
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    theme = machine;
    lobbyValue = entryLobbyValue;
    pendingAction = action;
    lobbyStartWeight = 10;
    loadLobbyLocalRes();
    lobbyQueuedWeight = 10;
    onLobbyProgress();
}

void Loading::loadLobbyLocalRes() {
    const LocalResources resources = readLocalRes({"common"});
    // Set before anything is queued, because onLobbyLocalResLoaded divides by it.
    lobbyResTotal = resources.counted();
    queueLocalRes(resources, &Loading::onLobbyLocalResLoaded);
    // Nothing to count: the resources are all in, go on at once.
    if (lobbyResTotal == 0) {
        lobbyResWeight = kResWeightMax;
        // Posted, not called, so that loadLobby finishes setting its weights before the social
        // step begins.
        post(&Loading::tryFbConnect);
    }
}

void Loading::onLobbyLocalResLoaded() {
    ++lobbyResLoaded;
    // The division is done in float, since integers would give 0 until the last load. With 7
    // resources the third gives 3 / 7 * 30 = 12.86, cut to 12.
    lobbyResWeight = static_cast<int>(static_cast<float>(lobbyResLoaded) / static_cast<float>(lobbyResTotal) *
                                      static_cast<float>(kResWeightMax));
    onLobbyProgress();
    // The last load divides a number by itself, which gives exactly 30. Earlier ones are cut to
    // less, so the social step starts with the last load.
    if (lobbyResWeight == kResWeightMax) {
        tryFbConnect();
    }
}

void Loading::tryFbConnect() {
    // The platform answers for the session a few frames after launch, and a
    // remembered one reopens after that: decide on its answer, not before,
    // unless it never comes.
    if (vorn::facebook::Facebook::isSessionSettling()) {
        const double now = engine::Director::getInstance()->getRunningTime();
        // A negative value means that no wait is running. The first pass stores the time, and the
        // passes posted after it measure against that same start.
        if (sessionWaitStart < 0) {
            sessionWaitStart = now;
        }
        if (now - sessionWaitStart < kSessionSettleSeconds) {
            // Checks again later instead of blocking, so the platform's answer can come in
            // between.
            post(&Loading::tryFbConnect);
            return;
        }
        engine::log(kTag, "the social session did not settle in %.0f s: going on as it stands", kSessionSettleSeconds);
    }
    // Cleared so that a later call gets the full waiting time again.
    sessionWaitStart = -1;
    const std::string facebookId = SlotsController::getInstance()->getFacebookId();
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    const bool opened = session && session->isOpened();
    // The stored id decides. Without one, an open session is closed and the login goes out with an
    // empty id; with one and an open session, the details are fetched first and
    // onUserDetailFetched logs in; with one but no open session, the stored id is used as it is.
    if (facebookId.empty()) {
        if (opened) {
            session->close();
        }
        tryConnect("");
    } else if (opened) {
        vorn::facebook::Facebook::getInstance()->fetchUserDetails(nullptr);
    } else {
        tryConnect(facebookId);
    }
}

void Loading::retryFbConnect() {
    vorn::facebook::Facebook::getInstance()->fetchUserDetails(nullptr);
}

void Loading::skipFbConnect() {
    tryConnect(SlotsController::getInstance()->getFacebookId());
}

// The login weight starts again from 0, so a repeated login does not add to the steps of the one
// before. A client that is already connected is only asked for the user, which leads to
// onGetUserInformation; otherwise the account has to be set before connect().
void Loading::tryConnect(const std::string& facebookId) {
    loginWeight = 0;
    SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
    if (client->isConnected()) {
        client->getUserInformation();
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    client->setAccount(controller->getDeviceId().c_str(), facebookId.c_str(), controller->getRegistrationId().c_str());
    client->connect();
}

void Loading::listenToLobbyEvents() {
    for (const char* step : {"resolveGateCB", "gateSuccessCB", "queryEntrySuccessCB", "connectorSuccessCB",
                             "entrySuccessCB"}) {
        listen(step, &Loading::onLoginStep);
    }
    listen("connectCB", &Loading::onConnect);
    listen("getUserInformationCB", &Loading::onGetUserInformation);
    listen("getLevelInformationCB", &Loading::onGetLevelInformation);
    listen("getCommonConfigureCB", &Loading::onGetCommonConfigure);
    listen(vorn::facebook::FacebookUserDetailDidFetchNotification, &Loading::onUserDetailFetched);
}

// A failure is already reported when this returns false, so a caller must not go on as if the step
// had counted. The minimum keeps extra replies from pushing the weight past 30.
bool Loading::countLoginStep(const engine::EventCustom* event) {
    if (replyCode(event) != 200) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
        return false;
    }
    loginWeight = std::min(loginWeight + kLoginStepWeight, kLoginWeightMax);
    onLobbyProgress();
    return true;
}

void Loading::onLoginStep(engine::EventCustom* event) {
    countLoginStep(event);
}

void Loading::onConnect(engine::EventCustom* event) {
    const int code = replyCode(event);
    if (code == 200) {
        SlotsController* controller = SlotsController::getInstance();
        // Parsed before the levels are worked out, because the player's own level is the first one
        // asked for. Level 12 asks for 12 to 20; without a player the request is for 0 to 8.
        controller->parseMe(valueForKey(replyMap(event), "user").asValueMap());
        const int level = controller->getMe() ? controller->getMe()->xpLevel : 0;
        ValueVector levels;
        for (int i = 0; i < kLevelsAsked; ++i) {
            levels.push_back(Value(level + i));
        }
        // The base scene asks the store for purchases still to credit.
        SlotsKelvoClient::getInstance()->getLevelInformation(levels);
        return;
    }
    const ShellScreens& screens = shellScreens();
    if (code == 501) {
        showDialogOnParent(screens.upgradeDlg ? screens.upgradeDlg(false) : nullptr, DIALOG_Z, -1);
    } else if (code == 502) {
        showDialogOnParent(screens.maintainDlg ? screens.maintainDlg() : nullptr, DIALOG_Z, -1);
    } else {
        onError(THEME_PACKAGE_ERROR_NETWORK);
    }
}

void Loading::onGetUserInformation(engine::EventCustom* event) {
    if (replyCode(event) != 200) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
        return;
    }
    SlotsController::getInstance()->parseMe(valueForKey(replyMap(event), "user").asValueMap());
    // On an open connection the login steps are not run again, so the whole weight is given at
    // once. The level table is not requested on this path either.
    loginWeight = kLoginWeightMax;
    onLobbyProgress();
    SlotsKelvoClient::getInstance()->getCommonConfigure();
}

void Loading::onGetLevelInformation(engine::EventCustom* event) {
    // Counted as a login step first, then applied: a failure reports twice.
    countLoginStep(event);
    if (replyCode(event) != 200) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
        return;
    }
    SlotsController::getInstance()->parseLevelInfo(valueForKey(replyMap(event), "levels").asValueVector(), true);
    SlotsKelvoClient::getInstance()->getCommonConfigure();
}

void Loading::onGetCommonConfigure(engine::EventCustom* event) {
    if (replyCode(event) != 200) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
        return;
    }
    SlotsController::getInstance()->parseCommonConfig(valueForKey(replyMap(event), "commonConfigure").asValueMap());
    commonConfigWeight = 20;
    onLobbyProgress();
}

void Loading::onUserDetailFetched(engine::EventCustom* event) {
    if (vorn::facebook::FetchEvent::errorCode(event) != 0) {
        const auto& factory = shellScreens().fbReconnectDlg;
        // Covers both an unset factory and one that returns null. While the prompt is up, nothing
        // here starts the login.
        if (DialogLayer* prompt = factory ? factory() : nullptr) {
            addChild(prompt);
        } else {
            // Without the prompt the only way on is the login without the social details.
            engine::log("Loading", "no social reconnect prompt: logging in with the stored id");
            skipFbConnect();
        }
        return;
    }
    vorn::facebook::GraphUser* user = vorn::facebook::Facebook::getInstance()->getUser();
    // Falls back to the stored id when the fetch succeeded but left no user object.
    const std::string id = user ? user->getId() : SlotsController::getInstance()->getFacebookId();
    // Saved before the login, so a later skipFbConnect or tryFbConnect reads this same id.
    SlotsController::getInstance()->saveFacebookId(id);
    tryConnect(id);
    vorn::facebook::PhotoLoader::getInstance()->download(id, kProfilePictureSize);
}

} // namespace slots_kelvo
