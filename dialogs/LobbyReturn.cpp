/*
 * Owns one counted reference to the machine per copy, so a button handler can store it by value.
 */
#include "dialogs/LobbyReturn.h"

#include "app/LoadingFlow.h"
#include "engine/runtime/Director.h"
#include "state/SlotTheme.h"

#include <utility>

namespace slots_kelvo {

LobbyReturn::LobbyReturn(int value, SlotTheme* machine) : lobbyValue(value), theme(machine) {
    if (theme) {
        theme->retain();
    }
}

LobbyReturn::LobbyReturn(const LobbyReturn& other) : LobbyReturn(other.lobbyValue, other.theme) {}

// The copy retains the new machine first, and its destructor releases the old one after the swap,
// so assigning an object to itself keeps the machine alive.
LobbyReturn& LobbyReturn::operator=(const LobbyReturn& other) {
    LobbyReturn copy(other);
    std::swap(lobbyValue, copy.lobbyValue);
    std::swap(theme, copy.theme);
    return *this;
}

LobbyReturn::~LobbyReturn() {
    if (theme) {
        theme->release();
    }
}

void LobbyReturn::operator()() const {
    engine::Director::getInstance()->popToRootScene();
    LoadingFlow::goToLobby(lobbyValue, theme, PENDING_ACTION_NONE);
}

} // namespace slots_kelvo
