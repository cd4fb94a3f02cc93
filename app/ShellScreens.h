#pragma once

#include "app/PendingAction.h"

#include <functional>

namespace engine {
class Scene;
} // namespace engine

namespace slots_kelvo {

class DialogLayer;
class SlotTheme;

// The screens of higher folders that the shell opens: the lobby, the play
// scene and the dialogs of a lost connection, a kick and the login phase. app/ cannot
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
};

// The process's one set; start-up writes its fields, the shell reads them.
ShellScreens& shellScreens();

} // namespace slots_kelvo
