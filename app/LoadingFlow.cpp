/*
 * Forwards each static call to one process-wide set of replaceable actions. The set is looked up
 * on every call, so an install takes effect from the next call on. A call whose action is empty is
 * logged by name and skipped.
 */
#include "app/LoadingFlow.h"

#include "app/Loading.h"
#include "engine/base/Log.h"

#include <utility>

namespace slots_kelvo {

namespace {

// The loading screen's own entry points, until tests install others.
LoadingFlow::Actions& installed() {
    static LoadingFlow::Actions actions{
        [](int lobbyValue, SlotTheme* theme, PendingAction action) { Loading::goToLobby(lobbyValue, theme, action); },
        [](SlotTheme* theme, int lobbyValue) { Loading::goToTheme(theme, lobbyValue); },
        [](engine::Node* layer) {
            // The cast gives null for a null layer too, which is then ignored like a node of
            // another type.
            if (auto* loading = dynamic_cast<Loading*>(layer)) {
                loading->retryFbConnect();
            }
        },
        [](engine::Node* layer) {
            if (auto* loading = dynamic_cast<Loading*>(layer)) {
                loading->skipFbConnect();
            }
        },
    };
    return actions;
}

template <typename Action, typename... Args>
void run(const Action& action, const char* name, Args... args) {
    if (!action) {
        engine::log("loading", "no loading flow is installed: %s does nothing", name);
        return;
    }
    action(args...);
}

} // namespace

// Replaces all four together: a field left empty in `actions` makes its call only log, with no
// return to the loading screen's own.
void LoadingFlow::install(Actions actions) { installed() = std::move(actions); }

void LoadingFlow::goToLobby(int lobbyValue, SlotTheme* theme, PendingAction action) {
    run(installed().goToLobby, "going to the lobby", lobbyValue, theme, action);
}

void LoadingFlow::goToTheme(SlotTheme* theme, int lobbyValue) {
    run(installed().goToTheme, "entering a machine", theme, lobbyValue);
}

void LoadingFlow::retryFbConnect(engine::Node* loadingLayer) {
    run(installed().retryFbConnect, "the social reconnect", loadingLayer);
}

void LoadingFlow::skipFbConnect(engine::Node* loadingLayer) {
    run(installed().skipFbConnect, "skipping the social reconnect", loadingLayer);
}

} // namespace slots_kelvo
