#pragma once

#include "app/GameApplication.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyScene.h"
#include "support/EngineFrames.h"

// Runs the launch sequence of `application`, then frames until the lobby
// shows: the lobby, or null when it is never reached.
inline slots_kelvo::LobbyScene* launchToLobby(slots_kelvo::GameApplication& application) {
    if (!application.applicationDidFinishLaunching()) {
        return nullptr;
    }
    slots_kelvo::LobbyScene* lobby = nullptr;
    runFramesUntil([&lobby] {
        lobby = dynamic_cast<slots_kelvo::LobbyScene*>(engine::Director::getInstance()->getRunningScene());
        return lobby != nullptr;
    });
    return lobby;
}
