/*
 * Puts the lobby into the shell's table of screens, so that code knowing only the table can build
 * one.
 */
#include "lobby/LobbyScreen.h"

#include "app/ShellScreens.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/LobbyScene.h"

namespace slots_kelvo {

void installLobbyScreen(ShellScreens& screens) {
    screens.lobbyScene = [](int lobbyValue, PendingAction action) -> engine::Scene* {
        return LobbyMainLayer::createScene(lobbyValue, action);
    };
}

} // namespace slots_kelvo
