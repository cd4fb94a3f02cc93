/*
 * Holds the process's one set of screen factories and uses it to move the player from a machine to
 * the tournaments, or to the lobby when no tournament scene can be had.
 */
#include "app/ShellScreens.h"

#include "app/LoadingFlow.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"

namespace slots_kelvo {

ShellScreens& shellScreens() {
    static ShellScreens screens;
    return screens;
}

void leaveMachineForTournaments(int page) {
    const ShellScreens& screens = shellScreens();
    // Runs before either scene change, so the lobby fallback leaves the machine as well.
    if (screens.leaveMachine) {
        screens.leaveMachine();
    }
    engine::Scene* tournament = screens.tournamentScene ? screens.tournamentScene(false, page) : nullptr;
    if (tournament) {
        engine::Director::getInstance()->replaceScene(tournament);
        return;
    }
    engine::log("shell", "no tournament scene: back to the lobby");
    LoadingFlow::goToLobby(-1, nullptr, PENDING_ACTION_NONE);
}

} // namespace slots_kelvo
