#pragma once

#include "app/PendingAction.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
} // namespace engine

namespace slots_kelvo {

class LobbyScene;

// The lobby's main layer. For now it shows who is logged in (id, level,
// coins), a plain list of the catalogue's machines, each entered through the
// machine loading, and loading the lobby again, which logs in anew.
class LobbyMainLayer : public engine::Layer {
public:
    static constexpr int TAG = 1000001;
    static constexpr int RELOAD_BUTTON_TAG = 1000002;

    // The lobby scene holding this layer; autoreleased, or null.
    static LobbyScene* createScene(int lobbyValue, PendingAction action);

    bool init() override;
    // The text of the player line, from the controller's player record.
    std::string getPlayerLine() const;
    void btnCallback(engine::Ref* sender);
    // Leaves for the machine loading of the catalogue's machine `tag`, when
    // the player may open it; once per lobby.
    void enterMachine(const std::string& tag);

private:
    LobbyMainLayer() = default;

    engine::Label* playerLabel = nullptr;
    bool enteringMachine = false;
};

} // namespace slots_kelvo
