#pragma once

#include "engine/base/Vector.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace slots_kelvo {

class SlotTheme;
class SpinResult;
class SymbolSprite;

// What the play scene, its control bar, the reel layer and the win
// presentation share while a machine is played. Engine thread only.
class PlayScreenState {
public:
    // The machine played; not retained (the catalogue keeps it).
    static SlotTheme* theme;
    // 0 idle, 1 spinning or a bomb running, 2 stop requested.
    static int spinState;
    // The running or last spin's result; holds one reference (see keepSpinResult).
    static SpinResult* spinResult;
    static int sessionWin;
    static long long shownCoins;
    static long long targetCoins;
    static unsigned int shownLevel;
    // Experience within the shown level.
    static long long shownExp;
    // 1, or 5 with the boost; 0 until the first play scene is built.
    static int multiplier;
    static bool wildSpellArmed;
    // Once set, the reels' step and stop callbacks do nothing.
    static bool quitting;
    // The 20 reel cells, column x 4 + row, row 0 above the window; retained.
    static engine::Vector<SymbolSprite*> reelSprites;
    // Whether the tablet layout is in use, and its sizes (see useLayout).
    static bool tabletLayout;
    static engine::Size symbolSize;
    static engine::Size reelFrameSize;
    static engine::Size reelWindowSize;
    // The reel window's centre in the reel layer.
    static engine::Vec2 reelWindowOrigin;
    static engine::Vec2 coinFlyFrom;
    static engine::Vec2 coinFlyTo;
    static engine::Vec2 expFlyFrom;
    static engine::Vec2 expFlyTo;
    static int freeSpinsWon;
    static bool levelupShowing;
    static bool autoSpin;
    // The spell counts the badges show (the owned counts are the player record's).
    static int bombCount;
    static int wildCount;
    static int boost5Count;
    // Handed to PlayScene::createScene and given back to the lobby on leaving;
    // 0 before the first machine, -1 once a play scene was destroyed.
    static int lobbyValue;

    // Sets the cell, frame and window sizes of the phone or tablet layout;
    // the play scene calls it before it builds the reel layer.
    static void useLayout(bool tablet);
    // Whether the machine played is the one tagged `tag`.
    static bool isMachine(const char* tag);
    // The cell at `index` of reelSprites, or null outside the list.
    static SymbolSprite* reelCell(int index);
    // Where `cell` (one of reelSprites) stands in the scene: its place in the
    // reel window moved by the window's lower-left corner.
    static engine::Vec2 cellScenePosition(const SymbolSprite& cell);
    // Stores `result` (retained) as the spin result and releases the one before.
    static void keepSpinResult(SpinResult* result);
    // Back to the state of a machine not yet entered: results and cells
    // released, numbers cleared, phone layout.
    static void reset();
};

} // namespace slots_kelvo
