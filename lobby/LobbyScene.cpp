#include "lobby/LobbyScene.h"

#include "engine/base/CreateHelper.h"

namespace slots_kelvo {

LobbyScene::LobbyScene(int entryLobbyValue) {
    lobbyValue = entryLobbyValue;
}

LobbyScene* LobbyScene::create(int lobbyValue, PendingAction action) {
    auto* scene = new LobbyScene(lobbyValue);
    return engine::autoreleasedOrNull(scene, scene->init(action));
}

bool LobbyScene::init(PendingAction action) {
    if (!GameScene::init(nullptr, lobbyValue)) {
        return false;
    }
    pendingAction = action;
    return true;
}

} // namespace slots_kelvo
