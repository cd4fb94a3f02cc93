// The game's app-init hook: what a phone's start-up runs once its drawing
// surface exists, just before the launch.

#include "app/FriendsScreens.h"
#include "app/GameApplication.h"
#include "app/ShellScreens.h"
#include "bonus/BonusLauncher.h"
#include "dialogs/ShellDialogs.h"
#include "engine/base/Log.h"
#include "engine/platform/AppInitHook.h"
#include "friends/FriendsScreen.h"
#include "live/LiveScreens.h"
#include "lobby/LobbyScreen.h"
#include "native/CollectWheelOpener.h"
#include "play/PlayScreen.h"

namespace {

// The screens of higher folders that the shell opens, before the first scene.
void installScreens(slots_kelvo::ShellScreens& screens) {
    slots_kelvo::installLobbyScreen(screens);
    slots_kelvo::installShellDialogs(screens);
    slots_kelvo::installPlayScreen(screens);
    slots_kelvo::installLiveScreens(screens);
}

} // namespace

void engine::applicationInit() {
    engine::log("main", "applicationInit: making the game's application");
    installScreens(slots_kelvo::shellScreens());
    slots_kelvo::installFriendsScreens(slots_kelvo::friendsScreens());
    slots_kelvo::installBonusGames();
    slots_kelvo::installCollectWheel();
    // Kept by the engine for the life of the process, never destroyed.
    new slots_kelvo::GameApplication();
}
