#pragma once

#include "app/PendingAction.h"

#include <functional>

namespace engine {
class Node;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;

// The loading screen's entry points that dialogs and screens call (reconnect,
// go to lobby, enter a machine, the social reconnect prompt's answers), so
// that they can be driven without a real loading behind them. `Loading`'s own
// are installed from the start; a call with no action installed only logs.
// Engine thread only.
class LoadingFlow {
public:
    struct Actions {
        // Leaves the running screen for a lobby loading (`Loading::goToLobby`);
        // with a machine, that machine is loaded again after the login.
        std::function<void(int lobbyValue, SlotTheme* theme, PendingAction action)> goToLobby;
        // Leaves the running screen for the loading of `theme` (`Loading::goToTheme`).
        std::function<void(SlotTheme* theme, int lobbyValue)> goToTheme;
        // The social reconnect prompt's answers, given the loading layer that
        // holds the prompt: fetch the user's details again, or log in with the
        // stored social id. A node that is not a loading layer is ignored.
        std::function<void(engine::Node* loadingLayer)> retryFbConnect;
        std::function<void(engine::Node* loadingLayer)> skipFbConnect;
    };

    // Replaces the installed actions.
    static void install(Actions actions);

    static void goToLobby(int lobbyValue, SlotTheme* theme, PendingAction action);
    static void goToTheme(SlotTheme* theme, int lobbyValue);
    static void retryFbConnect(engine::Node* loadingLayer);
    static void skipFbConnect(engine::Node* loadingLayer);
};

} // namespace slots_kelvo
