/*
 * Storage and start values of the state that lobbies share; reset() repeats these values by hand,
 * so a changed start value has to be changed there too.
 */
#include "lobby/LobbyState.h"

#include "state/Gift.h"

namespace slots_kelvo {

int LobbyState::entryValue = -1;
int LobbyState::focusIndex = 0;
bool LobbyState::lobbyGone = false;
int LobbyState::openDialogCount = 0;
std::string LobbyState::adsFolder;
engine::Vec2 LobbyState::coinFlyTarget;
Gift* LobbyState::pendingFreeSpinGift = nullptr;

void LobbyState::setPendingFreeSpinGift(Gift* gift) { engine::retainInto(pendingFreeSpinGift, gift); }

void LobbyState::reset() {
    entryValue = -1;
    focusIndex = 0;
    lobbyGone = false;
    openDialogCount = 0;
    adsFolder.clear();
    coinFlyTarget = engine::Vec2();
    // Through the setter, so that the held reference is given up.
    setPendingFreeSpinGift(nullptr);
}

} // namespace slots_kelvo

