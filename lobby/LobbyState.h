#pragma once

#include "engine/math/Vec2.h"

#include <string>

namespace slots_kelvo {

class Gift;

// What the lobby scene and its main layer share, once per process: it
// outlives every lobby, so what a lobby left behind can still be read after
// it is gone. Engine thread only.
class LobbyState {
public:
    // The ads positions of the entry video and of the videos the lobby pays for.
    static constexpr const char* ADS_POSITION_START = "start";
    static constexpr const char* ADS_POSITION_BACK_TO_LOBBY = "backlobby";
    static constexpr const char* ADS_POSITION_FREE_COIN = "freecoin_lobby";
    static constexpr const char* ADS_POSITION_COIN_SHOP = "coinshop";
    // The machine the first lobby after start-up counts from when none was played.
    static constexpr const char* DEFAULT_LAST_PLAYED_TAG = "oz";
    // The catalogue entry that stands for machines not yet released.
    static constexpr const char* COMING_SOON_TAG = "cs";

    // The catalogue index of the machine the player comes back from; -1 for
    // the first lobby after start-up. Written before a lobby is built; a
    // lobby scene's destruction sets it back to -1.
    static int entryValue;
    // The catalogue index of the machine this lobby belongs to; 0 once a
    // lobby scene or main layer is destroyed.
    static int focusIndex;
    // Cleared when a lobby scene is built, set when it is destroyed.
    static bool lobbyGone;
    // Dialogs open over the lobby; while above 0 the lobby's back key is off.
    static int openDialogCount;
    // The house-ads folder (writable folder + "ads/"); empty until made.
    static std::string adsFolder;
    // Where the lobby's coin flights end.
    static engine::Vec2 coinFlyTarget;

    // The collected free-spin gift waiting for the player to choose a
    // machine, or null. Held with one reference until it is replaced, or
    // cleared when the next lobby scene is built.
    static Gift* getPendingFreeSpinGift() { return pendingFreeSpinGift; }
    static void setPendingFreeSpinGift(Gift* gift);

    // Every member back to its value at process start (the gift released).
    static void reset();

private:
    static Gift* pendingFreeSpinGift;
};

} // namespace slots_kelvo
