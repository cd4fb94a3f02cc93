#pragma once

#include "app/GameScene.h"
#include "app/PendingAction.h"

namespace slots_kelvo {

// The lobby's scene: a base game scene whose lobby value is the lobby's
// entry value (-1 on the first lobby after start-up).
class LobbyScene : public GameScene {
public:
    // Autoreleased, or null when init fails.
    static LobbyScene* create(int lobbyValue, PendingAction action);

    using GameScene::init;
    virtual bool init(PendingAction action);

    PendingAction getPendingAction() const { return pendingAction; }

private:
    explicit LobbyScene(int entryLobbyValue);

    PendingAction pendingAction = PENDING_ACTION_NONE;
};

} // namespace slots_kelvo
