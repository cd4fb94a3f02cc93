#pragma once

#include "app/GameScene.h"

namespace engine {
class Armature;
class EventCustom;
class Label;
class Node;
class NotificationPayload;
} // namespace engine

namespace slots_kelvo {

class Ads;
class SlotTheme;

// The scene of one machine: the reel layer, the control bar and the line
// layer, with the play screen's dialogs, offers and bonus buttons. At most
// one exists at a time; it sets up PlayScreenState on construction and
// leaves it for the next machine on destruction. Engine thread only.
class PlayScene : public GameScene {
public:
    static constexpr int LINE_LAYER_TAG = 104;
    static constexpr int LINE_LAYER_Z = 5;
    static constexpr int MASCOT_Z = 3;
    static constexpr int BONUS_BUTTON_Z = 4;
    static constexpr int DIALOG_Z = 16;
    static constexpr int OFFER_Z = 17;
    static constexpr int BUSY_DIALOG_TAG = 103;
    static constexpr int LIVE_END_DLG_TAG = 114;

    // The autoreleased scene of `theme` (the controller's machine of the
    // same tag when there is one), ready to run; `lobbyValue` goes back to
    // the lobby when the player leaves. Null when it cannot be built.
    static PlayScene* createScene(SlotTheme* theme, int lobbyValue);
    // Autoreleased, or null when init fails.
    static PlayScene* create();

    ~PlayScene() override;
    void onEnter() override;
    void onExit() override;
    using GameScene::init;
    bool init() override;

    // Leaves the machine's state behind (room, resources, pushed scenes);
    // the caller then replaces the scene.
    void prepareToQuit();
    // Milliseconds until the play screen's collect bonus is ready; 0 ready.
    int collectCountdown = 0;
    engine::Armature* mascot = nullptr;
    Ads* outOfCoinOffer = nullptr;
    unsigned int exitTime = 0;
    engine::Armature* collectButton = nullptr;
    engine::Label* collectCountdownLabel = nullptr;
    unsigned int freeCoinsPressTime = 0;
    engine::Armature* freeCoinsButton = nullptr;
    unsigned int freeSpellPressTime = 0;
    engine::Armature* freeSpellButton = nullptr;
    int pendingSpellType = -1;
    int pendingFreeCoins = 0;
    engine::Node* coinFlySource = nullptr;

protected:
    PlayScene();
};

} // namespace slots_kelvo
