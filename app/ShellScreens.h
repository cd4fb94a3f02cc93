#pragma once

#include "app/PendingAction.h"

#include <functional>

namespace engine {
class Node;
class Scene;
struct Vec2;
} // namespace engine

namespace slots_kelvo {

class DialogLayer;
class SlotTheme;

// The screens of higher folders that the shell opens: the lobby, the play
// scene, the tournament scene and the dialogs of a lost connection, a kick,
// the login phase and the machine loading. The screens reach the tournament
// scene through it too. app/ cannot
// include them, so the program that links them fills these in once at
// start-up, before the first scene. Each factory returns an autoreleased
// node, or null when it could not be built; an empty factory opens nothing
// (the shell logs it). Engine thread only.
struct ShellScreens {
    // LobbyMainLayer::createScene.
    std::function<engine::Scene*(int lobbyValue, PendingAction action)> lobbyScene;
    // PlayScene::createScene: the scene of the machine `theme` (borrowed),
    // which hands `lobbyValue` back when the player leaves.
    std::function<engine::Scene*(SlotTheme* theme, int lobbyValue)> playScene;
    // PlayScene::prepareToQuit: the machine played is left behind (its room,
    // its resources, the scenes pushed over it); the caller then changes the
    // scene. Dialogs that take the player to another screen call it.
    std::function<void()> leaveMachine;
    // NetworkErrorDlg::create.
    std::function<DialogLayer*(int lobbyValue, SlotTheme* theme)> networkErrorDlg;
    // Kicked::create.
    std::function<DialogLayer*(int lobbyValue, SlotTheme* theme)> kickedDlg;
    // FBReconnect::create; added as a child of the Loading layer, whose
    // retryFbConnect and skipFbConnect its buttons call.
    std::function<DialogLayer*()> fbReconnectDlg;
    // UpgradeDlg::create.
    std::function<DialogLayer*(bool closable)> upgradeDlg;
    // MaintainDlg::create.
    std::function<DialogLayer*()> maintainDlg;
    // DownloadErrDlg::create.
    std::function<DialogLayer*(SlotTheme* theme, int lobbyValue, bool unzipFailed)> downloadErrDlg;
    // GiftRefusedDlg::create: the server refused the free-spin gift the
    // machine was entered with; `onClosed` runs once when the dialog leaves.
    std::function<DialogLayer*(std::function<void()> onClosed)> giftRefusedDlg;
    // The machine loading's join of its tournament room was refused with
    // `code`: LiveFullDlg for 514 (room full), a message for any other
    // code; `onClosed` runs once when the dialog leaves.
    std::function<DialogLayer*(int code, std::function<void()> onClosed)> roomRefusedDlg;
    // LiveLayer::createScene: the tournament scene on `page` (0 the rooms,
    // 1 the history, 2 the information); `pushed` when it goes over the
    // lobby, which it pops back to. The caller shows it.
    std::function<engine::Scene*(bool pushed, int page)> tournamentScene;
    // SymbolLineLayer::flyCoins: coins fly from `from` to `to` inside
    // `parent` (in its coordinates) and sound as they arrive; the caller
    // plays the start sound. The lobby flies a binding bonus with it.
    std::function<void(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to)> coinFlight;
};

// The process's one set; start-up writes its fields, the shell reads them.
ShellScreens& shellScreens();

// Leaves the machine played (leaveMachine) and replaces the running scene
// by the tournament scene on `page`; without one, a lobby loading.
void leaveMachineForTournaments(int page);

} // namespace slots_kelvo
