/*
 * Leaves the play screen: prepareToQuit lets go of the tournament room and the resources and pops
 * to the root scene, and login and logout then send the player to the lobby with the matching
 * pending action.
 */
#include "play/PlayScene.h"

#include "app/Loading.h"
#include "app/LoadingFlow.h"
#include "engine/runtime/Director.h"
#include "play/PlayScreenState.h"
#include "server/SlotsKelvoClient.h"
#include "state/SlotTheme.h"

namespace slots_kelvo {

namespace {

// The resource list every machine shares.
const char* const kPlayResources = "playcom";

void leaveForLobby(PendingAction action) {
    PlayScene::prepareToQuit();
    LoadingFlow::goToLobby(PlayScreenState::lobbyValue, nullptr, action);
}

} // namespace

void PlayScene::prepareToQuit() {
    PlayScreenState::quitting = true;
    SlotTheme* played = PlayScreenState::theme;
    // The live room is cleared after quitting it, so a repeated call finds none and does not quit
    // it twice.
    if (played && played->getLiveRoom()) {
        SlotsKelvoClient::getInstance()->quitRoom();
        SlotsKelvoClient::getInstance()->unregisterBalanceRoomListener();
        played->setLiveRoom(nullptr);
    }
    if (played) {
        Loading::unloadResource(played->tag);
    }
    Loading::unloadResource(kPlayResources);
    engine::Director::getInstance()->popToRootScene();
}

void PlayScene::login(const engine::NotificationPayload&) { leaveForLobby(PENDING_ACTION_LOGIN); }

void PlayScene::logout(const engine::NotificationPayload&) { leaveForLobby(PENDING_ACTION_LOGOUT); }

} // namespace slots_kelvo
